// A library that only carries a version resource: the overwrite decisions compare its versions.
extern "C" __declspec(dllexport) int FixtureValue();

int FixtureValue() {
  return 1;
}
