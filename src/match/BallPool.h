#pragma once
// The pool of balls: copies of the ball template under the ball manager, each keeping the
// template's world placement. It keeps each ball's pooled flag, so the ball manager can tell a
// ball that is already idle from one that still has to come back.
#include "common/TemplatePool.h"
#include "match/Ball.h"

class BallPool : public TemplatePool<Ball> {
 public:
  using TemplatePool<Ball>::TemplatePool;

 protected:
  void OnBeforeRent(Ball* instance) override;
  void OnBeforeReturn(Ball* instance) override;
};
