#pragma once
// The input modes, screen halves and swipe directions of the player input.

enum class InputType { Mobile = 0, PC = 1, Keyboard = 2 };
enum class TouchLocation { Left = 0, None = 1, Right = 2 };
enum class SwipeType { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
