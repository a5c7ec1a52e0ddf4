#include "scenes/ResultTransition.h"

#include "scenes/ResultManager.h"
#include "scenes/ResultSceneArgument.h"

void ResultTransition::Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) {
  std::shared_ptr<ResultSceneArgument> sceneArg = ConvertArg<ResultSceneArgument>(argumentBase);
  // A scene without its result manager has already been reported by Instance().
  if (ResultManager* manager = ResultManager::Instance()) manager->Initialize(sceneArg);
}
