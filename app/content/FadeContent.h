#pragma once
// The fade cover of a scene: a canvas drawn above every other one, a full-screen image and
// the animator whose "In" clip takes the image's alpha from 1 to 0 (uncovers the screen) and
// whose "Out" clip takes it from 0 to 1 (covers it), each 1 s long at speed 1, with the
// FadeManager that plays them on the image. The cover starts opaque, so a scene opens hidden
// until its opening fade; while any of it shows it swallows touches, once clear it lets them
// through.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Seconds of the "In" and "Out" clips at animator speed 1.
inline constexpr float kFadeClipLength = 1.0f;
// Sorting order of the fade canvas, above the screens it covers.
inline constexpr int kFadeSortingOrder = 1000;

// Builds the cover under parent (nullptr: a root object of the active scene) and returns the
// canvas object; the image child "FadeImage" carries the Image, Animator and FadeManager.
engine::GameObject* BuildFadeContent(engine::Transform* parent);
