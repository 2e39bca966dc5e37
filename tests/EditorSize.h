#pragma once

// The plug-in window's size in pixels.
constexpr int editorWidth = 1170;
constexpr int editorHeight = 710;
