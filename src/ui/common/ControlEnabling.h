#pragma once

class QLineEdit;
class QWidget;

namespace desossa::ui {

// Enables or disables the input controls inside a container, depending on
// their kind: a plain line edit only turns read-only, so its text stays
// readable; labels and panels are left as they are.
void HabilitaControles(QWidget* container, bool enable);

// A box the operator may not type into shows the button face; typing allowed,
// the window colour again.
void setReadOnlyFace(QLineEdit* edit, bool readOnly);

} // namespace desossa::ui
