#pragma once

#include <xmmintrin.h>

// Moves a run of samples between rows of eight lanes (one row per sample, as
// code that steps voices side by side keeps them) and one array per lane, four
// lanes by four samples at a time. Only numLanes lanes (4 or 8) are moved; the
// values are copied, never changed.
inline void rowsToLanes (const float (*rows)[8], int length, float* const* lanes, int numLanes) noexcept
{
    int i = 0;

    for (; i + 4 <= length; i += 4)
    {
        for (int h = 0; h < numLanes; h += 4)
        {
            auto r0 = _mm_loadu_ps (rows[i] + h);
            auto r1 = _mm_loadu_ps (rows[i + 1] + h);
            auto r2 = _mm_loadu_ps (rows[i + 2] + h);
            auto r3 = _mm_loadu_ps (rows[i + 3] + h);
            _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
            _mm_storeu_ps (lanes[h] + i, r0);
            _mm_storeu_ps (lanes[h + 1] + i, r1);
            _mm_storeu_ps (lanes[h + 2] + i, r2);
            _mm_storeu_ps (lanes[h + 3] + i, r3);
        }
    }

    for (; i < length; ++i)
        for (int k = 0; k < numLanes; ++k)
            lanes[k][i] = rows[i][k];
}

inline void lanesToRows (const float* const* lanes, int length, float (*rows)[8], int numLanes) noexcept
{
    int i = 0;

    for (; i + 4 <= length; i += 4)
    {
        for (int h = 0; h < numLanes; h += 4)
        {
            auto r0 = _mm_loadu_ps (lanes[h] + i);
            auto r1 = _mm_loadu_ps (lanes[h + 1] + i);
            auto r2 = _mm_loadu_ps (lanes[h + 2] + i);
            auto r3 = _mm_loadu_ps (lanes[h + 3] + i);
            _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
            _mm_storeu_ps (rows[i] + h, r0);
            _mm_storeu_ps (rows[i + 1] + h, r1);
            _mm_storeu_ps (rows[i + 2] + h, r2);
            _mm_storeu_ps (rows[i + 3] + h, r3);
        }
    }

    for (; i < length; ++i)
        for (int k = 0; k < numLanes; ++k)
            rows[i][k] = lanes[k][i];
}
