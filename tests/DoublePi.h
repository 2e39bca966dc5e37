#pragma once

// π in double precision, for expected values worked out independently of the
// float constants the engine uses.
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;
