/*
 * Marks a ball as pooled on return and clears the mark on rent, before the base hook runs.
 */
#include "match/BallPool.h"

void BallPool::OnBeforeRent(Ball* instance) {
  instance->_isPooled = false;
  TemplatePool<Ball>::OnBeforeRent(instance);
}

void BallPool::OnBeforeReturn(Ball* instance) {
  instance->_isPooled = true;
  instance->_isInPlay = false;
  TemplatePool<Ball>::OnBeforeReturn(instance);
}
