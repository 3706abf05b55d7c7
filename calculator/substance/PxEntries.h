#pragma once
// Every entry point of the fluid-property library, by name, for code that
// handles them all alike (the recording fake, the binding's checks).
#define PX_ENTRY_LIST(X)                                                                                       \
    X(PxSetup) X(PxSetModels) X(PxSetReferenceState) X(PxSetPairParameters) X(PxGetPairParameters)             \
    X(PxMixingRuleInfo) X(PxUseCubicModel) X(PxUseAga8Model) X(PxUseGergModel) X(PxFluidInfo)                  \
    X(PxFluidLimits) X(PxMixtureLimits) X(PxCriticalPoint) X(PxMolarMass) X(PxMoleToMassFractions)             \
    X(PxMassToMoleFractions) X(PxQualityToMass) X(PxQualityToMolar) X(PxPressure) X(PxEnthalpy) X(PxEntropy)   \
    X(PxHeatCapacities) X(PxHelmholtzGibbs) X(PxState) X(PxStateExtended) X(PxStateDerived)                    \
    X(PxIdealGasState) X(PxEnthalpyDerivatives) X(PxPressureCurvature) X(PxPressureTempSlope) X(PxFugacity)    \
    X(PxVirialB) X(PxVirialC) X(PxVirialBSlope) X(PxSupercompressibility) X(PxCriticalFlowFactor)              \
    X(PxDielectricConstant) X(PxTransport) X(PxSurfaceTension) X(PxDensity) X(PxSaturationT) X(PxSaturationP)  \
    X(PxSaturationD) X(PxSaturationH) X(PxSaturationE) X(PxSaturationS) X(PxSaturationSlope) X(PxTwoPhaseCv)   \
    X(PxMeltingPressure) X(PxMeltingTemperature) X(PxSublimationPressure) X(PxSublimationTemperature)          \
    X(PxWaterMeltingPressures) X(PxFlashTP) X(PxFlashTD) X(PxFlashTH) X(PxFlashTS) X(PxFlashTE) X(PxFlashTQ)   \
    X(PxFlashPD) X(PxFlashPH) X(PxFlashPS) X(PxFlashPE) X(PxFlashPQ) X(PxFlashDH) X(PxFlashDS) X(PxFlashDE)    \
    X(PxFlashHS) X(PxFlashES) X(PxPairFlash1) X(PxPairFlash2) X(PxDensityPairFlash2)
