#include "model/InstallTypes.h"
