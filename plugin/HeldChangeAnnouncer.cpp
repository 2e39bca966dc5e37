#include "plugin/HeldChangeAnnouncer.h"

HeldChangeAnnouncer::HeldChangeAnnouncer (const juce::Array<juce::AudioProcessorParameter*>& parametersToWatch) :
    parameters (parametersToWatch), marked (new std::atomic<bool>[(size_t) parametersToWatch.size()])
{
    for (int i = 0; i < parameters.size(); ++i)
        marked[(size_t) i].store (false);
}

void HeldChangeAnnouncer::markChanged (const std::vector<juce::AudioProcessorParameter*>& changed) noexcept
{
    for (auto* parameter : changed)
    {
        const auto index = parameters.indexOf (parameter);

        if (index >= 0)
            marked[(size_t) index].store (true, std::memory_order_relaxed);
    }

    if (! changed.empty())
        anyMarked.store (true, std::memory_order_release);
}

void HeldChangeAnnouncer::markAll() noexcept
{
    for (int i = 0; i < parameters.size(); ++i)
        marked[(size_t) i].store (true, std::memory_order_relaxed);

    anyMarked.store (true, std::memory_order_release);
}

void HeldChangeAnnouncer::announceMarked() noexcept
{
    // A plain load first, so that the blocks without a marked change before them
    // write nothing.
    if (! anyMarked.load (std::memory_order_relaxed) || ! anyMarked.exchange (false, std::memory_order_acquire))
        return;

    // The current value: whatever set the parameter since it was marked is what
    // the host should hear of last.
    for (int i = 0; i < parameters.size(); ++i)
        if (marked[(size_t) i].exchange (false, std::memory_order_relaxed))
            parameters.getUnchecked (i)->sendValueChangedMessageToListeners (parameters.getUnchecked (i)->getValue());
}
