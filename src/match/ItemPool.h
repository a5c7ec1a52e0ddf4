#pragma once
// The pool of one item kind: copies of its template under the item manager, each keeping the
// template's world placement.
#include "common/TemplatePool.h"
#include "match/Item.h"

class ItemPool : public TemplatePool<Item> {
 public:
  using TemplatePool<Item>::TemplatePool;
};
