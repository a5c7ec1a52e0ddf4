#pragma once
// The result scene (build index 5): a main camera sized to the screen, a panel with the
// scene's title and a "TITLE" button that returns to the title screen through the result
// manager, the scene's fade cover, the ResultManager and the ResultTransition entry.
namespace engine {
class Button;
}

// Builds the result scene into the active scene (the scene's build function).
void BuildResultScene();

// The return button of the loaded result scene, or nullptr; for the built-in player and tests.
engine::Button* FindResultReturnButton();
