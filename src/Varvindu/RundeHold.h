#pragma once
// Holds back the window's display of each component while a run walk
// passes through (EditorVisning::RundeGaar). Walks nest (a report
// recalculates the run before its own walk): the display is given back
// only when the outermost hold ends.
class RundeHold {
 public:
  RundeHold();
  ~RundeHold();
  RundeHold(const RundeHold&) = delete;
  RundeHold& operator=(const RundeHold&) = delete;
};
