#pragma once

#include "engine/Envelope.h"
#include "engine/FloatLanes.h"

// Envelope::next on every lane at once: each lane one envelope, with its own
// stage, level, steps and sustain, and its own result bit for bit. Lanes that
// are not running keep their stage and level. Always inlined, so that a caller
// built for wider vectors runs it in them.
template <typename Lanes>
struct EnvelopeLanes
{
    using Mask = decltype (Lanes {} < Lanes {});

    // One sample on the running lanes; returns the lanes whose release ended
    // in it, that is, reached Idle.
    __attribute__ ((always_inline)) Mask next (Mask running) noexcept
    {
        const auto inAttack = running & (stage == (int) Envelope::Attack);
        const auto inDecay = running & (stage == (int) Envelope::Decay);
        const auto inSustain = running & (stage == (int) Envelope::Sustain);
        const auto inRelease = running & (stage == (int) Envelope::Release);

        const auto attacked = attack + level;
        const auto decayed = decay * (sustain - level) + level;
        const auto released = level - release * level;

        const auto attackEnds = inAttack & (attacked >= 1.0f);
        const auto decayEnds = inDecay & (decayed - sustain < 0.0005f);
        const auto releaseEnds = inRelease & (released < 0.0001f);

        auto y = selectLanes (inAttack, selectLanes (attackEnds, broadcast<Lanes> (1.0f), attacked), level);
        y = selectLanes (inDecay, selectLanes (decayEnds, sustain, decayed), y);
        y = selectLanes (inSustain, sustain, y);
        level = selectLanes (inRelease, selectLanes (releaseEnds, Lanes {}, released), y);

        // Attack and decay move on to the next stage, release back to Idle.
        stage = stage - attackEnds - decayEnds + (releaseEnds & ((int) Envelope::Idle - (int) Envelope::Release));
        return releaseEnds;
    }

    // Whether any lane attacks, decays or releases, the stages that change the level.
    __attribute__ ((always_inline)) bool moves() const noexcept
    {
        return anyLane ((stage == (int) Envelope::Attack) | (stage == (int) Envelope::Decay)
                        | (stage == (int) Envelope::Release));
    }

    Lanes level, attack, decay, release, sustain;
    Mask stage;
};
