#include "model/Installer.h"
