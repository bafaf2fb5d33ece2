#pragma once

#include "content/item_list.h"

// The shared appearance values of the lesson windows: the text fields' font name and
// size and four colour roles, each kept packed and as its red, green and blue bytes.
// For role r the packed colour is entry 4r + 3, the bytes entries 4r + 4 … 4r + 6.
namespace appearance {

enum Entry : int {
  Note = 0,
  FontName = 1,
  FontSize = 2,
  FormColour = 3,        // role 0: window backgrounds, plain labels, picture boxes
  TextBackground = 7,    // role 1: text fields and the plan list
  TextColour = 11,       // role 2: text in text fields and the plan list
  ButtonColour = 15,     // role 3: the labels that serve as buttons
};

constexpr int packedEntry(int role) { return 4 * role + 3; }

// The list as every run starts it.
ItemList initialList();

}  // namespace appearance
