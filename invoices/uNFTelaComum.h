#pragma once
// What the invoice form's pages share when they copy the rules' state onto their widgets.

#include <QLineEdit>
#include <QString>

#include <string>

namespace nftela {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// The text of an edit the user is not typing in follows the rules' text.
inline void Poe(QLineEdit* e, const std::string& texto)
{
  if (!e->hasFocus() && e->text() != Q(texto))
    e->setText(Q(texto));
}

} // namespace nftela
