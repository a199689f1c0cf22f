/*
 * Builds the help window's widgets from its designer form when constructed.
 */
#include "help_window.h"

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent) {
    ui_.setupUi(this);
}
