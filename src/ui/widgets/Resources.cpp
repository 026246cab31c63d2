#include "ui/widgets/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace, so it is called from outside ours.
static void RegisterQuorvikResourceData()
{
    Q_INIT_RESOURCE(quorvik);
}

namespace Quorvik {

void InitQuorvikResources()
{
    static const bool registered = (RegisterQuorvikResourceData(), true);
    Q_UNUSED(registered);
}

} // namespace Quorvik
