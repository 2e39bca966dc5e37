#include "engine/DriftGenerator.h"

// Everything of the drift generator runs per sample and so lives in the header,
// where the voice's loop can inline it.
