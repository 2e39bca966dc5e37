#pragma once

// ADSR with a linear attack and exponential decay and release (four time
// constants in the set time). The voice copies the times and sustain level
// from its settings before every sample, so changes act within a note.
class Envelope
{
public:
    enum Stage
    {
        Idle = 0,
        Attack,
        Decay,
        Sustain,
        Release
    };

    // Advances by one sample and returns the new level.
    float next (float sampleRate) noexcept;

    int stage = Idle;
    float level = 0.0f;
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.3f;
};
