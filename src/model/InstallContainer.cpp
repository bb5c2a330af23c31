#include "model/InstallContainer.h"
