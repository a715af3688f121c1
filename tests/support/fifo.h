#pragma once
// Named pipes in tests of code that must refuse one without opening it:
// opening a pipe waits until the other end is opened too, so a fault shows
// as a test that never ends. This turns it into a failure.
#include <functional>
#include <string>

// Runs `arbeid` and returns true when it ends within `sekunder`. When it
// does not, the pipe `fifo` is opened from both ends until the stuck call
// gives up, and false is returned once it has.
bool EndesUtenAaVente(const std::string& fifo, const std::function<void()>& arbeid, int sekunder = 5);
