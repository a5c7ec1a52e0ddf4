#pragma once
// What the result scene is entered with (nothing, so far).
#include "scenes/SceneArgumentBase.h"

class ResultSceneArgument : public SceneArgumentBase {};
