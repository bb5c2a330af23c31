#include "model/PathSpecifier.h"
