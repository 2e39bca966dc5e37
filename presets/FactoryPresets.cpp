#include "presets/FactoryPresets.h"

#include <cstring>

namespace
{
// The first thirteen late programs are "Weird", the rest "Strange".
constexpr int lastWeirdPreset = 13;
} // namespace

const std::vector<FactoryPreset>& getFactoryPresets()
{
    // A function-local static gives thread-safe one-time initialisation; if a
    // build throws, the table counts as unbuilt and the next call tries again.
    static const FactoryPresetTable table = []
    {
        FactoryPresetTable presets;
        buildFactoryPresets (presets);
        return presets;
    }();

    return table;
}

void buildFactoryPresets (FactoryPresetTable& table)
{
    addListedFactoryPresets (table);
    appendFactoryEffectSettings (table);
    addLateFactoryPresets (table);
}

void appendPresetParams (FactoryPresetTable& table, const char* bank, const char* name,
                         std::initializer_list<PresetParam> pairs)
{
    for (auto& preset : table)
        if (std::strcmp (preset.bank, bank) == 0 && std::strcmp (preset.name, name) == 0)
            preset.params.insert (preset.params.end(), pairs.begin(), pairs.end());
}

void addOddPreset (FactoryPresetTable& table, int& lateCount, const char* name,
                   std::initializer_list<PresetParam> pairs)
{
    ++lateCount;
    table.push_back ({ lateCount <= lastWeirdPreset ? "Weird" : "Strange", name, pairs });
}
