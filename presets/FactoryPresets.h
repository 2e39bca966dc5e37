#pragma once

#include "presets/PresetLibrary.h"

#include <initializer_list>

// Building the factory table. Only getFactoryPresets builds the shared table;
// the steps are declared here so that tests can run them on a table of their own.
using FactoryPresetTable = std::vector<FactoryPreset>;

// Fills an empty table: the listed programs, then the appended effect
// settings, then the late "Weird" and "Strange" programs.
void buildFactoryPresets (FactoryPresetTable& table);

// Adds pairs to the end of every record whose bank and name match exactly.
void appendPresetParams (FactoryPresetTable& table, const char* bank, const char* name,
                         std::initializer_list<PresetParam> pairs);

// Adds one late record; lateCount belongs to one build and picks the bank.
void addOddPreset (FactoryPresetTable& table, int& lateCount, const char* name,
                   std::initializer_list<PresetParam> pairs);

// The three build steps, in build order.
void addListedFactoryPresets (FactoryPresetTable& table);
void appendFactoryEffectSettings (FactoryPresetTable& table);
void addLateFactoryPresets (FactoryPresetTable& table);
