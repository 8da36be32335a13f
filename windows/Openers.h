// Opening the procedure windows (create or reuse, show, bring to front).
// Each is defined beside its window.
#pragma once

namespace Open {

void PressuresWindow();
void VolumeWindow();
void TemperatureWindow();
void FugacityWindow();
void BubbleDewPoint();
void LiquidVapourEq();
void Thermo1();
void Thermo2();
void Thermo3();
void FluidTables();

} // namespace Open
