/* The whole code of the fixture images: they are read, never run. */
int FixtureEntry(void) { return 1; }
