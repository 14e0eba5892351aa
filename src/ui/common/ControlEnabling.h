#pragma once

class QWidget;

namespace desossa::ui {

// Enables or disables the input controls inside a container, depending on
// their kind: a plain line edit only turns read-only, so its text stays
// readable; labels and panels are left as they are.
void HabilitaControles(QWidget* container, bool enable);

} // namespace desossa::ui
