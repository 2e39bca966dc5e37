#include "engine/DelayLine.h"

#include <gtest/gtest.h>

TEST (DelayLine, SetSizeZeroFillsAndEnforcesMinimum)
{
    DelayLine line;
    EXPECT_EQ (line.size, 0);

    line.setSize (3);
    EXPECT_EQ (line.size, 8);
    EXPECT_EQ (line.buffer.size(), 8u);

    line.push (1.0f);
    line.setSize (100);
    EXPECT_EQ (line.size, 100);
    EXPECT_EQ (line.writePos, 0);
    for (auto s : line.buffer)
        EXPECT_EQ (s, 0.0f);
}

TEST (DelayLine, ReadsWholeAndFractionalDelays)
{
    DelayLine line;
    line.setSize (8);

    for (int i = 1; i <= 5; ++i)
        line.push (static_cast<float> (i));

    // Straight after a push, a delay of 1 is the sample just pushed.
    EXPECT_FLOAT_EQ (line.read (1.0f), 5.0f);
    EXPECT_FLOAT_EQ (line.read (3.0f), 3.0f);
    EXPECT_FLOAT_EQ (line.read (1.5f), 4.5f);
}

TEST (DelayLine, WrapsAroundTheRing)
{
    DelayLine line;
    line.setSize (8);

    for (int i = 1; i <= 11; ++i)
        line.push (static_cast<float> (i));

    EXPECT_EQ (line.writePos, 3);
    EXPECT_FLOAT_EQ (line.read (1.0f), 11.0f);
    EXPECT_FLOAT_EQ (line.read (4.0f), 8.0f);
    // Between slot 7 and slot 0 the interpolation crosses the end of the ring.
    EXPECT_FLOAT_EQ (line.read (3.5f), 8.5f);
}

TEST (DelayLine, PositionRoundingUpToSizeReadsSlotZero)
{
    DelayLine line;
    line.setSize (8);
    line.buffer[0] = 42.0f;
    line.buffer[7] = -1.0f;

    // writePos 0 minus a tiny delay wraps to a position that rounds to exactly 8.
    EXPECT_FLOAT_EQ (line.read (1.0e-7f), 42.0f);
}

TEST (DelayLine, EmptyLineIsSilentAndIgnoresPushes)
{
    DelayLine line;
    line.push (1.0f);
    EXPECT_EQ (line.read (1.0f), 0.0f);
    EXPECT_EQ (line.writePos, 0);
}
