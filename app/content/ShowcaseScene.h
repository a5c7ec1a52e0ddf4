#pragma once
// A small scene that exercises the engine end to end: world sprites, world text with the size
// tag, a UI button that pulses when pressed and plays a sound when clicked. It is what the
// window shows before the game's own scenes take over.

// Builds the showcase into the active scene.
void BuildShowcaseScene();
