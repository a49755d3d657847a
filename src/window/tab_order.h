#pragma once

namespace Ui {
class MainForm;
}

// The order in which Tab visits the window: the page tabs, then the groups of the page in front in
// their tab order, and the controls inside each group in theirs. Tab enters a set of radio buttons
// at the checked one; the arrow keys move within it.
void ApplyTabOrder(Ui::MainForm& form);
