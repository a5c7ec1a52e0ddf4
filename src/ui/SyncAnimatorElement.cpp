/*
 * Keeps the setup as one value and looks up the animator on each call.
 */
#include "ui/SyncAnimatorElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

void SyncAnimatorElement::Configure(const Setup& setup) { _setup = setup; }

engine::Animator* SyncAnimatorElement::GetAnimator() const { return GetComponent<engine::Animator>(); }
