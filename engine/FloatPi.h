#pragma once

// π and 2π rounded to float once, so that the oscillators, the LFOs and the
// filter all compute with the very same values.
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
