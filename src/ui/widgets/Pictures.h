#pragma once
// The pictures of the wizard frame, drawn from the SVG sources carried as resources
// (":/quorvik/..."). Each is rendered at the size asked for. A header or splash picture that
// cannot be rendered comes back null, and the caller shows its plain colour; a step icon then is
// the plain square.

#include "model/Models.h"

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Quorvik {

// The sizes at which the frame shows them.
inline constexpr int StepIconSize = 34;         // the step list's icons are 34 x 34
inline constexpr int HeaderPictureHeight = 118; // the header panel's height
inline const QSize SplashPictureSize(640, 400); // the splash picture's own size

// The resource names of the pictures: "STEP_ICON_1" to "STEP_ICON_12" (step order),
// "HEADER_BACKGROUND_PNG", "SPLASH_PNG".
QString StepIconName(TQuorvikWizardStep Step);

// The icon of a step drawn on the step list's colour RGB (12, 22, 37), Size x Size pixels.
QPixmap StepIcon(TQuorvikWizardStep Step, int Size = StepIconSize);
// The header background, stretched to the size (without keeping proportions).
QPixmap HeaderPicture(const QSize &Size);
// The splash picture; a null size gives SplashPictureSize.
QPixmap SplashPicture(const QSize &Size = QSize());

} // namespace Quorvik
