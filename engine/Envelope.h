#pragma once

#include "engine/FloatBits.h"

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
    float next (float sampleRate) noexcept
    {
        switch (stage)
        {
            case Attack:
                // Linear from wherever the level was, so a retrigger does not click.
                level = attackStep.get (attack, sampleRate) + level;

                if (level >= 1.0f)
                {
                    level = 1.0f;
                    stage = Decay;
                }
                break;

            case Decay:
                level = decayStep.get (decay, sampleRate) * (sustain - level) + level;

                if (level - sustain < 0.0005f)
                {
                    level = sustain;
                    stage = Sustain;
                }
                break;

            case Sustain:
                level = sustain;
                break;

            case Release:
                level = level - releaseStep.get (release, sampleRate) * level;

                if (level < 0.0001f)
                {
                    stage = Idle;
                    level = 0.0f;
                }
                break;

            default:
                break;
        }

        return level;
    }

    // numSamples calls of next, their results written to output. Returns the
    // number of samples up to and including the one in which the envelope
    // reached Idle, or numSamples. A held stage (Sustain, Idle or no stage at
    // all) gives a constant.
    int render (float sampleRate, float* output, int numSamples) noexcept;

    int stage = Idle;
    float level = 0.0f;
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.3f;

    // The attack increment and the decay and release coefficients that next
    // takes at this rate, for code that steps envelopes side by side.
    struct Steps
    {
        float attack, decay, release;
    };

    Steps steps (float sampleRate) noexcept
    {
        return { attackStep.get (attack, sampleRate), decayStep.get (decay, sampleRate),
                 releaseStep.get (release, sampleRate) };
    }

    // The attack increment, and the decay and release coefficient, for a time
    // in seconds at a sample rate.
    static float linearStep (float time, float sampleRate) noexcept;
    static float exponentialStep (float time, float sampleRate) noexcept;

private:
    // A step worked out again only when its time or the rate is not bit for bit
    // the one it was last worked out for: the times may change at any sample,
    // but mostly do not, and the exponential is the envelope's only costly call.
    template <float (*compute) (float, float)>
    struct CachedStep
    {
        float get (float time, float sampleRate) noexcept
        {
            if (! sameBits (time, lastTime) || ! sameBits (sampleRate, lastRate))
            {
                lastTime = time;
                lastRate = sampleRate;
                value = compute (time, sampleRate);
            }

            return value;
        }

        float lastTime = 0.0f;
        float lastRate = 0.0f;
        float value = compute (0.0f, 0.0f);
    };

    CachedStep<linearStep> attackStep;
    CachedStep<exponentialStep> decayStep;
    CachedStep<exponentialStep> releaseStep;
};
