#pragma once
// Takes the device's back key (the escape key): its first press only notes that the back-key
// dialog is open. The game neither quits nor goes back on it, and nothing closes the note.
#include "common/SingletonComponent.h"

class AndroidBackKeyManager : public SingletonComponent<AndroidBackKeyManager> {
 public:
  void Update() override;

  bool IsDialogOpen() const { return _isDialogOpen; }

 private:
  bool _isDialogOpen = false;
};
