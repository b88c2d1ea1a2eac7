// The About box: program name, version and the development-version notice.
#pragma once

#include <QDialog>

namespace ov {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace ov
