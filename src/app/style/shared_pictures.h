#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <cstddef>

namespace velmar {

// The program's icon, loaded once and shared by every window that shows it.
const QIcon &programIcon();

// A picture of the resources decoded at a size, once per picture and size, and shared by every control that shows it:
// windows that are closed and opened again all day add nothing each time.
QPixmap sharedPicture(const QString &resource, const QSize &size);

// Lets go of the shared pictures no control shows any more.
void forgetUnusedPictures();

// Whether a picture of the resources is held decoded at a size, by the shared pictures.
bool pictureShared(const QString &resource, const QSize &size);

// How many pictures have been decoded for the windows since the program started.
std::size_t picturesDecoded();

} // namespace velmar
