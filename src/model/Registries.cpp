#include "model/Registries.h"
