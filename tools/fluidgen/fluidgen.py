#!/usr/bin/env python3
"""Generate the praxol data folder from the fluid data set.

Reads the fluid data (one JSON file per fluid plus the mixture files) and
writes, into outside/praxol/data/:
  fluids/<NAME>.FLD   one fluid file per fluid (air as the pseudo-pure AIR.PPF)
  fluids/MIXPARAM.DAT mixing rules and binary pair parameters
  fluids/AGA8.DAT     the AGA8 detail characterization (when the data hold it)
  fluids/LICENSE      the licence of the fluid data
  Mixtures/*.mix      the predefined mixtures whose components we ship

Usage: fluidgen.py <fluid-data-folder> <praxol-folder>
Standard library and mpmath (the residual of eoscheck.py gives each equation's
maximum density); the output is committed, the build never runs this.
"""
import json
import math
import os
import shutil
import sys

# Published sublimation lines: (source, lowest T (K), triple-point T (K) and
# p (kPa), form, [(a_i, t_i)]) with ln(p / pt) = (Tt / T) sum a_i u^t_i,
# u = 1 - T / Tt (ONEMINUS) or T / Tt (RATIO).
PUBLISHED_SUBLIMATION = {
    # Span and Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509, eq. 3.12
    'CarbonDioxide': ('Span and Wagner 1996', 150.0, 216.592, 517.95, 'ONEMINUS',
                      [(-14.740846, 1.0), (2.4327015, 1.9), (-5.3061778, 2.9)]),
    # IAPWS revised release on the pressure along the melting and sublimation curves (2011)
    'Water': ('IAPWS 2011', 50.0, 273.16, 0.611657, 'RATIO',
              [(-0.212144006e2, 0.333333333e-2), (0.273203819e2, 0.120666667e1), (-0.610598130e1, 0.170333333e1)]),
}


def sublimation_pressure(sub, T):
    Tt, pt, form, terms = sub[2], sub[3], sub[4], sub[5]
    u = 1.0 - T / Tt if form == 'ONEMINUS' else T / Tt
    return pt * math.exp(Tt / T * sum(a * u ** t for a, t in terms))


# file name, short name, full name, formula (unique), synonym, UN number,
# dipole moment (debye)
FLUIDS = {
    'Air': ('AIR.PPF', 'air', 'air', 'N2+O2+Ar', 'R-729', '1002', 0.0),
    'Ammonia': ('AMMONIA.FLD', 'ammonia', 'ammonia', 'NH3', 'R-717', '1005', 1.47),
    'Argon': ('ARGON.FLD', 'argon', 'argon', 'Ar', 'R-740', '1006', 0.0),
    'CarbonDioxide': ('CO2.FLD', 'carbon dioxide', 'carbon dioxide', 'CO2', 'R-744', '1013', 0.0),
    'CarbonMonoxide': ('CO.FLD', 'carbon monoxide', 'carbon monoxide', 'CO', 'CO', '1016', 0.1),
    'Deuterium': ('D2.FLD', 'deuterium', 'deuterium', 'D2', 'D2', '1957', 0.0),
    'Ethane': ('ETHANE.FLD', 'ethane', 'ethane', 'C2H6', 'R-170', '1035', 0.0),
    'Ethylene': ('ETHYLENE.FLD', 'ethylene', 'ethene', 'C2H4', 'R-1150', '1962', 0.0),
    'Helium': ('HELIUM.FLD', 'helium', 'helium-4', 'He', 'R-704', '1046', 0.0),
    'Hydrogen': ('HYDROGEN.FLD', 'hydrogen (normal)', 'hydrogen (normal)', 'H2', 'R-702', '1049', 0.0),
    'HydrogenSulfide': ('H2S.FLD', 'hydrogen sulfide', 'hydrogen sulfide', 'H2S', 'H2S', '1053', 0.97),
    'IsoButane': ('ISOBUTAN.FLD', 'isobutane', '2-methylpropane', 'HC(CH3)3', 'R-600a', '1969', 0.132),
    'Isopentane': ('IPENTANE.FLD', 'isopentane', '2-methylbutane', '(CH3)2CHCH2CH3', 'R-601a', '1265', 0.11),
    'Krypton': ('KRYPTON.FLD', 'krypton', 'krypton', 'Kr', 'R-784', '1056', 0.0),
    'Methane': ('METHANE.FLD', 'methane', 'methane', 'CH4', 'R-50', '1971', 0.0),
    'Neon': ('NEON.FLD', 'neon', 'neon', 'Ne', 'R-720', '1065', 0.0),
    'Nitrogen': ('NITROGEN.FLD', 'nitrogen', 'nitrogen', 'N2', 'R-728', '1066', 0.0),
    'NitrousOxide': ('N2O.FLD', 'nitrous oxide', 'dinitrogen monoxide', 'N2O', 'R-744A', '1070', 0.167),
    'Oxygen': ('OXYGEN.FLD', 'oxygen', 'oxygen', 'O2', 'R-732', '1072', 0.0),
    'ParaHydrogen': ('PARAHYD.FLD', 'parahydrogen', 'parahydrogen', 'p-H2', 'R-702p', '1049', 0.0),
    'Propylene': ('PROPYLEN.FLD', 'propylene', 'propene', 'C3H6', 'R-1270', '1077', 0.366),
    'R125': ('R125.FLD', 'R125', 'pentafluoroethane', 'CHF2CF3', 'HFC-125', '3220', 1.563),
    'R134a': ('R134A.FLD', 'R134a', '1,1,1,2-tetrafluoroethane', 'CF3CH2F', 'HFC-134a', '3159', 2.058),
    'R143a': ('R143A.FLD', 'R143a', '1,1,1-trifluoroethane', 'CF3CH3', 'HFC-143a', '2035', 2.34),
    'R32': ('R32.FLD', 'R32', 'difluoromethane', 'CH2F2', 'HFC-32', '3252', 1.978),
    'SulfurDioxide': ('SO2.FLD', 'sulfur dioxide', 'sulfur dioxide', 'SO2', 'R-764', '1079', 1.6),
    'SulfurHexafluoride': ('SF6.FLD', 'sulfur hexafluoride', 'sulfur hexafluoride', 'SF6', 'SF6', '1080', 0.0),
    'Water': ('WATER.FLD', 'water', 'water', 'H2O', 'R-718', '0', 1.855),
    'Xenon': ('XENON.FLD', 'xenon', 'xenon', 'Xe', 'R-784x', '2036', 0.0),
    'n-Butane': ('BUTANE.FLD', 'butane', 'n-butane', 'C4H10', 'R-600', '1011', 0.05),
    'n-Heptane': ('HEPTANE.FLD', 'heptane', 'n-heptane', 'C7H16', 'heptane', '1206', 0.07),
    'n-Hexane': ('HEXANE.FLD', 'hexane', 'n-hexane', 'C6H14', 'hexane', '1208', 0.0),
    'n-Octane': ('OCTANE.FLD', 'octane', 'n-octane', 'C8H18', 'octane', '1262', 0.07),
    'n-Nonane': ('NONANE.FLD', 'nonane', 'n-nonane', 'C9H20', 'nonane', '1920', 0.07),
    'n-Decane': ('DECANE.FLD', 'decane', 'n-decane', 'C10H22', 'decane', '2247', 0.07),
    'n-Pentane': ('PENTANE.FLD', 'pentane', 'n-pentane', 'C5H12', 'R-601', '1265', 0.07),
    'n-Propane': ('PROPANE.FLD', 'propane', 'propane', 'C3H8', 'R-290', '1978', 0.084),

    # the rest of the data set (formulas unique: the analyzer program finds a
    # gas's file by its formula)
    '1-Butene': ('1BUTENE.FLD', '1-butene', '1-butene', 'CH2=CHCH2CH3', 'butene', '1012', 0.34),
    'Acetone': ('ACETONE.FLD', 'acetone', 'propanone', '(CH3)2CO', 'acetone', '1090', 2.88),
    'Benzene': ('BENZENE.FLD', 'benzene', 'benzene', 'C6H6', 'benzene', '1114', 0.0),
    'CarbonylSulfide': ('COS.FLD', 'carbonyl sulfide', 'carbon oxide sulfide', 'COS', 'COS', '2204', 0.7152),
    'Chlorine': ('CHLORINE.FLD', 'chlorine', 'chlorine', 'Cl2', 'R-771', '1017', 0.0),
    'CycloHexane': ('CYCLOHEX.FLD', 'cyclohexane', 'cyclohexane', 'cyclo-C6H12', 'hexahydrobenzene', '1145', 0.3),
    'CycloPropane': ('CYCLOPRO.FLD', 'cyclopropane', 'cyclopropane', 'cyclo-C3H6', 'trimethylene', '1027', 0.0),
    'Cyclopentane': ('CYCLOPEN.FLD', 'cyclopentane', 'cyclopentane', 'cyclo-C5H10', 'pentamethylene', '1146', 0.0),
    'D4': ('D4.FLD', 'D4', 'octamethylcyclotetrasiloxane', 'C8H24O4Si4', 'D4', '', 1.09),
    'D5': ('D5.FLD', 'D5', 'decamethylcyclopentasiloxane', 'C10H30O5Si5', 'D5', '', 1.349),
    'D6': ('D6.FLD', 'D6', 'dodecamethylcyclohexasiloxane', 'C12H36O6Si6', 'D6', '', 1.559),
    'Dichloroethane': ('DCE.FLD', '1,2-dichloroethane', '1,2-dichloroethane', 'CH2ClCH2Cl', 'R-150', '1184', 1.8),
    'DiethylEther': ('DEE.FLD', 'diethyl ether', 'ethoxyethane', '(C2H5)2O', 'ether', '1155', 1.15),
    'DimethylCarbonate': ('DMC.FLD', 'dimethyl carbonate', 'dimethyl carbonate', '(CH3O)2CO', 'DMC', '1161', 0.9),
    'DimethylEther': ('DME.FLD', 'dimethyl ether', 'methoxymethane', 'CH3OCH3', 'R-E170', '1033', 1.301),
    'Ethanol': ('ETHANOL.FLD', 'ethanol', 'ethyl alcohol', 'C2H5OH', 'ethyl alcohol', '1170', 1.69),
    'EthylBenzene': ('EBENZENE.FLD', 'ethylbenzene', 'phenylethane', 'C6H5C2H5', 'ethylbenzol', '1175', 0.59),
    'EthyleneOxide': ('ETHYLOXI.FLD', 'ethylene oxide', 'oxirane', 'C2H4O', 'oxirane', '1040', 1.89),
    'Fluorine': ('FLUORINE.FLD', 'fluorine', 'fluorine', 'F2', 'fluorine', '1045', 0.0),
    'HFE143m': ('RE143A.FLD', 'RE143a', 'methyl trifluoromethyl ether', 'CH3OCF3', 'HFE-143m', '', 2.32),
    'HeavyWater': ('D2O.FLD', 'heavy water', 'deuterium oxide', 'D2O', 'deuterium oxide', '', 1.87),
    'HydrogenChloride': ('HCL.FLD', 'hydrogen chloride', 'hydrogen chloride', 'HCl', 'hydrochloric acid', '1050', 1.079),
    'IsoButene': ('IBUTENE.FLD', 'isobutene', '2-methylpropene', 'CH2=C(CH3)2', 'isobutylene', '1055', 0.5),
    'Isohexane': ('IHEXANE.FLD', 'isohexane', '2-methylpentane', '(CH3)2CH(CH2)2CH3', 'isohexane', '1208', 0.0),
    'MD2M': ('MD2M.FLD', 'MD2M', 'decamethyltetrasiloxane', 'C10H30O3Si4', 'MD2M', '', 1.12),
    'MD3M': ('MD3M.FLD', 'MD3M', 'dodecamethylpentasiloxane', 'C12H36O4Si5', 'MD3M', '', 1.22),
    'MD4M': ('MD4M.FLD', 'MD4M', 'tetradecamethylhexasiloxane', 'C14H42O5Si6', 'MD4M', '', 1.19),
    'MDM': ('MDM.FLD', 'MDM', 'octamethyltrisiloxane', 'C8H24O2Si3', 'MDM', '', 1.079),
    'MM': ('MM.FLD', 'MM', 'hexamethyldisiloxane', 'C6H18OSi2', 'MM', '', 0.801),
    'Methanol': ('METHANOL.FLD', 'methanol', 'methanol', 'CH3OH', 'methyl alcohol', '1230', 1.7),
    'MethylLinoleate': ('MLINOLEA.FLD', 'methyl linoleate', 'methyl (Z,Z)-9,12-octadecadienoate', 'C19H34O2', 'methyl ester linoleic acid', '', 1.79),
    'MethylLinolenate': ('MLINOLEN.FLD', 'methyl linolenate', 'methyl (Z,Z,Z)-9,12,15-octadecatrienoate', 'C19H32O2', 'methyl ester linolenic acid', '', 1.54),
    'MethylOleate': ('MOLEATE.FLD', 'methyl oleate', 'methyl cis-9-octadecenoate', 'C19H36O2', 'methyl ester oleic acid', '', 1.63),
    'MethylPalmitate': ('MPALMITA.FLD', 'methyl palmitate', 'methyl hexadecanoate', 'C17H34O2', 'methyl ester palmitic acid', '', 1.54),
    'MethylStearate': ('MSTEARAT.FLD', 'methyl stearate', 'methyl octadecanoate', 'C19H38O2', 'methyl ester stearic acid', '', 1.54),
    'Neopentane': ('NEOPENTN.FLD', 'neopentane', '2,2-dimethylpropane', 'C(CH3)4', 'tetramethylmethane', '2044', 0.0),
    'Novec649': ('C6F12O.FLD', 'FK-5-1-12', 'dodecafluoro-2-methylpentan-3-one', 'CF3CF2C(O)CF(CF3)2', 'perfluoro(2-methyl-3-pentanone)', '', 0.36),
    'OrthoDeuterium': ('ORTHODEU.FLD', 'orthodeuterium', 'orthodeuterium', 'o-D2', 'o-D2', '1957', 0.0),
    'OrthoHydrogen': ('ORTHOHYD.FLD', 'orthohydrogen', 'orthohydrogen', 'o-H2', 'o-H2', '1049', 0.0),
    'ParaDeuterium': ('PARADEU.FLD', 'paradeuterium', 'paradeuterium', 'p-D2', 'p-D2', '1957', 0.0),
    'PropyleneGlycol': ('PGLYCOL.FLD', 'propylene glycol', '1,2-propanediol', 'CH3CH(OH)CH2OH', '1,2-propanediol', '', 2.25),
    'Propyne': ('PROPYNE.FLD', 'propyne', 'propyne', 'CH3CCH', 'methylacetylene', '', 0.781),
    'R11': ('R11.FLD', 'R11', 'trichlorofluoromethane', 'CCl3F', 'CFC-11', '', 0.45),
    'R1123': ('R1123.FLD', 'R1123', 'trifluoroethene', 'CF2=CHF', 'HFO-1123', '', 1.4),
    'R113': ('R113.FLD', 'R113', '1,1,2-trichloro-1,2,2-trifluoroethane', 'CCl2FCClF2', 'CFC-113', '', 0.803),
    'R1130(E)': ('R1130E.FLD', 'R1130(E)', 'trans-1,2-dichloroethene', 'trans-CHCl=CHCl', 'HCO-1130(E)', '1150', 0.0),
    'R1132(E)': ('R1132E.FLD', 'R1132(E)', 'trans-1,2-difluoroethene', 'trans-CHF=CHF', 'HFO-1132(E)', '', 0.0),
    'R1132a': ('R1132A.FLD', 'R1132a', '1,1-difluoroethene', 'CF2=CH2', 'HFO-1132a', '1959', 1.4),
    'R114': ('R114.FLD', 'R114', '1,2-dichloro-1,1,2,2-tetrafluoroethane', 'CClF2CClF2', 'CFC-114', '1958', 0.658),
    'R115': ('R115.FLD', 'R115', 'chloropentafluoroethane', 'CClF2CF3', 'CFC-115', '1020', 0.52),
    'R116': ('R116.FLD', 'R116', 'hexafluoroethane', 'CF3CF3', 'FC-116', '2193', 0.0),
    'R12': ('R12.FLD', 'R12', 'dichlorodifluoromethane', 'CCl2F2', 'CFC-12', '1028', 0.51),
    'R1224yd(Z)': ('R1224YDZ.FLD', 'R1224yd(Z)', 'cis-1-chloro-2,3,3,3-tetrafluoropropene', 'cis-CF3CF=CHCl', 'HCFO-1224yd(Z)', '', 1.4),
    'R123': ('R123.FLD', 'R123', '2,2-dichloro-1,1,1-trifluoroethane', 'CHCl2CF3', 'HCFC-123', '', 1.356),
    'R1233zd(E)': ('R1233ZDE.FLD', 'R1233zd(E)', 'trans-1-chloro-3,3,3-trifluoropropene', 'trans-CF3CH=CHCl', 'HCFO-1233zd(E)', '', 1.44),
    'R1234yf': ('R1234YF.FLD', 'R1234yf', '2,3,3,3-tetrafluoropropene', 'CF3CF=CH2', 'HFO-1234yf', '3161', 2.48),
    'R1234ze(E)': ('R1234ZEE.FLD', 'R1234ze(E)', 'trans-1,3,3,3-tetrafluoropropene', 'trans-CF3CH=CHF', 'HFO-1234ze(E)', '3163', 1.27),
    'R1234ze(Z)': ('R1234ZEZ.FLD', 'R1234ze(Z)', 'cis-1,3,3,3-tetrafluoropropene', 'cis-CF3CH=CHF', 'HFO-1234ze(Z)', '', 2.9),
    'R124': ('R124.FLD', 'R124', '2-chloro-1,1,1,2-tetrafluoroethane', 'CHClFCF3', 'HCFC-124', '1021', 1.469),
    'R1243zf': ('R1243ZF.FLD', 'R1243zf', '3,3,3-trifluoropropene', 'CF3CH=CH2', 'HFO-1243zf', '3161', 2.4),
    'R13': ('R13.FLD', 'R13', 'chlorotrifluoromethane', 'CClF3', 'CFC-13', '1022', 0.51),
    'R1336mzz(E)': ('R1336MZE.FLD', 'R1336mzz(E)', 'trans-1,1,1,4,4,4-hexafluoro-2-butene', 'trans-CF3CH=CHCF3', 'HFO-1336mzz(E)', '', 0.0),
    'R1336mzz(Z)': ('R1336MZZ.FLD', 'R1336mzz(Z)', 'cis-1,1,1,4,4,4-hexafluoro-2-butene', 'cis-CF3CH=CHCF3', 'HFO-1336mzz(Z)', '', 2.92),
    'R13I1': ('R13I1.FLD', 'R13I1', 'trifluoroiodomethane', 'CF3I', 'CF3I', '', 0.92),
    'R14': ('R14.FLD', 'R14', 'tetrafluoromethane', 'CF4', 'FC-14', '1982', 0.0),
    'R141b': ('R141B.FLD', 'R141b', '1,1-dichloro-1-fluoroethane', 'CCl2FCH3', 'HCFC-141b', '', 2.014),
    'R142b': ('R142B.FLD', 'R142b', '1-chloro-1,1-difluoroethane', 'CClF2CH3', 'HCFC-142b', '2517', 2.14),
    'R152A': ('R152A.FLD', 'R152a', '1,1-difluoroethane', 'CHF2CH3', 'HFC-152a', '1030', 2.262),
    'R161': ('R161.FLD', 'R161', 'fluoroethane', 'CH3CH2F', 'HFC-161', '2453', 1.9),
    'R21': ('R21.FLD', 'R21', 'dichlorofluoromethane', 'CHCl2F', 'HCFC-21', '1029', 1.37),
    'R218': ('R218.FLD', 'R218', 'octafluoropropane', 'CF3CF2CF3', 'FC-218', '2424', 0.14),
    'R22': ('R22.FLD', 'R22', 'chlorodifluoromethane', 'CHClF2', 'HCFC-22', '1018', 1.458),
    'R227EA': ('R227EA.FLD', 'R227ea', '1,1,1,2,3,3,3-heptafluoropropane', 'CF3CHFCF3', 'HFC-227ea', '3296', 1.456),
    'R23': ('R23.FLD', 'R23', 'trifluoromethane', 'CHF3', 'HFC-23', '1984', 1.649),
    'R236EA': ('R236EA.FLD', 'R236ea', '1,1,1,2,3,3-hexafluoropropane', 'CF3CHFCHF2', 'HFC-236ea', '', 1.129),
    'R236FA': ('R236FA.FLD', 'R236fa', '1,1,1,3,3,3-hexafluoropropane', 'CF3CH2CF3', 'HFC-236fa', '3163', 1.982),
    'R245ca': ('R245CA.FLD', 'R245ca', '1,1,2,2,3-pentafluoropropane', 'CHF2CF2CH2F', 'HFC-245ca', '', 1.74),
    'R245fa': ('R245FA.FLD', 'R245fa', '1,1,1,3,3-pentafluoropropane', 'CF3CH2CHF2', 'HFC-245fa', '', 1.549),
    'R365MFC': ('R365MFC.FLD', 'R365mfc', '1,1,1,3,3-pentafluorobutane', 'CF3CH2CF2CH3', 'HFC-365mfc', '', 3.807),
    'R40': ('R40.FLD', 'R40', 'chloromethane', 'CH3Cl', 'methyl chloride', '1063', 1.87),
    'R41': ('R41.FLD', 'R41', 'fluoromethane', 'CH3F', 'HFC-41', '2454', 1.851),
    'RC318': ('RC318.FLD', 'RC318', 'octafluorocyclobutane', 'cyclo-C4F8', 'FC-C318', '1976', 0.0),
    'Tetrahydrofuran': ('THF.FLD', 'tetrahydrofuran', 'oxolane', 'cyclo-C4H8O', 'THF', '2056', 1.75),
    'Toluene': ('TOLUENE.FLD', 'toluene', 'methylbenzene', 'C6H5CH3', 'toluol', '1294', 0.36),
    'VinylChloride': ('VINYLCHL.FLD', 'vinyl chloride', 'chloroethene', 'CH2=CHCl', 'R-1140', '1086', 1.45),
    'cis-2-Butene': ('C2BUTENE.FLD', 'cis-butene', 'cis-2-butene', 'cis-CH3CH=CHCH3', 'cis-2-butene', '1012', 0.3),
    'm-Xylene': ('MXYLENE.FLD', 'm-xylene', '1,3-dimethylbenzene', 'm-C6H4(CH3)2', 'm-xylol', '1307', 0.3),
    'n-Dodecane': ('C12.FLD', 'dodecane', 'n-dodecane', 'C12H26', 'dodecane', '', 0.0),
    'n-Perfluorobutane': ('C4F10.FLD', 'perfluorobutane', 'decafluorobutane', 'C4F10', 'FC-3-1-10', '', 0.0),
    'n-Perfluorohexane': ('C6F14.FLD', 'perfluorohexane', 'tetradecafluorohexane', 'C6F14', 'FC-5-1-14', '', 0.0),
    'n-Perfluoropentane': ('C5F12.FLD', 'perfluoropentane', 'dodecafluoropentane', 'C5F12', 'FC-4-1-12', '', 0.0),
    'n-Undecane': ('C11.FLD', 'undecane', 'n-undecane', 'C11H24', 'undecane', '', 0.0),
    'o-Xylene': ('OXYLENE.FLD', 'o-xylene', '1,2-dimethylbenzene', 'o-C6H4(CH3)2', 'o-xylol', '1307', 0.62),
    'p-Xylene': ('PXYLENE.FLD', 'p-xylene', '1,4-dimethylbenzene', 'p-C6H4(CH3)2', 'p-xylol', '1307', 0.0),
    'trans-2-Butene': ('T2BUTENE.FLD', 'trans-butene', 'trans-2-butene', 'trans-CH3CH=CHCH3', 'trans-2-butene', '1012', 0.0),
    # pseudo-pure blends
    'R404A': ('R404A.PPF', 'R404A', 'R125/143a/134a (44/52/4)', 'R404A', 'R-404A', '3337', 1.6),
    'R407C': ('R407C.PPF', 'R407C', 'R32/125/134a (23/25/52)', 'R407C', 'R-407C', '3340', 1.7),
    'R410A': ('R410A.PPF', 'R410A', 'R32/125 (50/50)', 'R410A', 'R-410A', '3163', 1.8),
    'R507A': ('R507A.PPF', 'R507A', 'R125/143a (50/50)', 'R507A', 'R-507A', '3338', 1.9),
    'SES36': ('R365PFPE.PPF', 'R365mfc/PFPE', 'R365mfc and perfluoropolyether (65/35)', 'R365mfc/PFPE', 'R365mfc/PFPE', '', 3.0),
}


def g(x):
    """A number in a compact, round-trip form."""
    return repr(float(x))


def ancillary_psat(anc, T):
    """Vapour pressure (Pa) from the ancillary equation."""
    Tr = anc['T_r']
    theta = 1.0 - T / Tr
    if theta < 0:
        theta = 0.0
    s = sum(n * theta ** t for n, t in zip(anc['n'], anc['t']))
    if anc.get('using_tau_r'):
        s *= Tr / T
    return anc['reducing_value'] * math.exp(s)


def ancillary_rho(anc, T):
    """Saturated density (mol/m3) from the ancillary equation."""
    Tr = anc['T_r']
    theta = max(1.0 - T / Tr, 0.0)
    s = sum(n * theta ** t for n, t in zip(anc['n'], anc['t']))
    if anc['type'] == 'rhoLnoexp':
        return anc['reducing_value'] * (1.0 + s)
    if anc.get('using_tau_r'):
        s *= Tr / T
    return anc['reducing_value'] * math.exp(s)


def rational(anc, T):
    A, B = anc['A'], anc['B']
    return sum(a * T ** i for i, a in enumerate(A)) / sum(b * T ** i for i, b in enumerate(B))


def solve(f, lo, hi):
    flo = f(lo)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return 0.5 * (lo + hi)


def max_density(eos, T, pmax, D0):
    """The equation's maximum density (mol/dm3): its density at T and at the
    highest pressure of its range, pmax (kPa), found by Newton steps from the
    triple-point liquid D0 and rounded up to six digits (that state itself lies
    within); None where the equation has no such root."""
    import mpmath as mp
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from eoscheck import residual
    red = eos['STATES']['reducing']
    Dred, R = red['rhomolar'] / 1000.0, eos['gas_constant']
    tau, D = mp.mpf(red['T']) / T, mp.mpf(D0)
    with mp.workdps(30):
        for _ in range(60):
            d = D / Dred
            r1, r2 = (mp.diff(lambda x: residual(eos['alphar'], tau, x), d, k) for k in (1, 2))
            p = D * R * T * (1 + d * r1)
            dp = R * T * (1 + 2 * d * r1 + d * d * r2)
            if not dp > 0:
                return None
            nxt = min(max(D - (p - pmax) / dp, 0.5 * D), 2 * D)
            if abs(nxt - D) < 1e-12 * D:
                e = 10.0 ** (math.floor(math.log10(float(nxt))) - 5)
                return float('%.6g' % (math.ceil(float(nxt) / e) * e))
            D = nxt
    return None


def densest_temperature(ml, Ttp, pmax):
    """The temperature of the densest state of an equation's range at its highest
    pressure pmax (Pa): the range is the fluid's, which the melting line bounds
    (each melting line of the data ends where it reaches about pmax), so the
    temperature at which the melting pressure reaches pmax; the triple point
    for a fluid without a melting line, or whose line stays below pmax."""
    if not ml:
        return Ttp
    hi = max(max(p['T_min'], p['T_max']) for p in ml['parts'])
    n = 4000
    prev = Ttp
    for i in range(1, n + 1):
        T = Ttp + (hi - Ttp) * i / n
        pm = melting_pressure(ml, T)
        if pm is not None and pm >= pmax:
            return solve(lambda t: (melting_pressure(ml, t) or 0.0) - pmax, prev, T)
        prev = T
    return Ttp


def melting_pressure(ml, T):
    """Melting pressure (Pa) of the fluid data's melting line, or None."""
    for part in ml['parts']:
        lo, hi = sorted((part['T_min'], part['T_max']))
        if lo <= T <= hi:
            if ml['type'] == 'Simon':
                return part['p_0'] + part['a'] * ((T / part['T_0']) ** part['c'] - 1.0)
            if ml['type'] == 'polynomial_in_Tr':
                return part['p_0'] * (1.0 + sum(a * ((T / part['T_0']) ** t - 1.0) for a, t in zip(part['a'], part['t'])))
            if ml['type'] == 'polynomial_in_Theta':
                return part['p_0'] * (1.0 + sum(a * (T / part['T_0'] - 1.0) ** t for a, t in zip(part['a'], part['t'])))
    return None


def ideal_value(line, tau):
    """Value and tau-derivative of one of our ideal-gas term lines at tau."""
    kind, v = line.split()[1], [float(x) for x in line.split()[2:]]
    if kind == 'LEAD':
        return v[0] + v[1] * tau, v[1]
    if kind == 'LOGTAU':
        return v[0] * math.log(tau), v[0] / tau
    if kind == 'POWER':
        return v[0] * tau ** v[1], v[0] * v[1] * tau ** (v[1] - 1.0)
    if kind == 'TAULOGTAU':
        return v[0] * tau * math.log(tau), v[0] * (math.log(tau) + 1.0)
    if kind == 'PE':
        e = math.exp(-v[1] * tau)
        return v[0] * math.log(1.0 - e), v[0] * v[1] * e / (1.0 - e)
    if kind == 'PEGEN':
        n, c, d, t = v
        u = c + d * math.exp(t * tau)
        return n * math.log(u), n * d * t * math.exp(t * tau) / u
    raise SystemExit('unknown ideal-gas line ' + line)


def cp0_lines(term, Tred, ratio):
    """Our terms for a heat-capacity form cp0/R = f(T) of the data, without the
    terms linear in tau that fix its zero (cp0_terms adds them).

    The data evaluate a form at T = Tc / tau, with the equation's tau and the
    form's own Tc: where that differs from the reducing temperature (R123's
    456.82 K against 456.831 K, its coefficients scaled by 456.82 K from a
    form in T / 456.831 K) the form is that temperature's function, and so it
    is here: each T of the form is Tc / tau."""
    ty = term['type']
    Tf = term.get('Tc', Tred)
    out = []
    if ty == 'IdealGasHelmholtzCP0Constant':
        out.append('A0 LOGTAU %s' % g(ratio * term['cp_over_R']))
    elif ty == 'IdealGasHelmholtzCP0AlyLee':
        A, B, C, D, E = (ratio * x if k in (0, 1, 3) else x for k, x in enumerate(term['c']))
        if A:
            out.append('A0 LOGTAU %s' % g(A))
        if B:
            out.append('A0 PE %s %s' % (g(B), g(2.0 * C / Tf)))
        if D:
            # cp0/R = D (x/cosh x)^2 integrates to -D ln(1 + exp(-2 E tau / Tc))
            out.append('A0 PEGEN %s 1.0 1.0 %s' % (g(-D), g(-2.0 * E / Tf)))
    elif ty == 'IdealGasHelmholtzCP0PolyT':
        for c, t in zip(term['c'], term['t']):
            c *= ratio
            if t == 0:
                out.append('A0 LOGTAU %s' % g(c))
            elif t == -1:
                # cp0/R = c / T: -(c / Tc) tau ln(tau)
                out.append('A0 TAULOGTAU %s' % g(-c / Tf))
            else:
                out.append('A0 POWER %s %s' % (g(-c * Tf ** t / (t * (t + 1.0))), g(-t)))
    return out


def cp0_terms(term, Tred, ratio):
    """A heat-capacity form of the data as our terms, integrated from its T0 as
    the data does: the part of the ideal-gas energy that is zero, with its
    first derivative, at tau0 = Tc / T0 (the form's own Tc, as the data
    reads it), so that the equation keeps its own zero of enthalpy and
    entropy."""
    out = cp0_lines(term, Tred, ratio)
    tau0 = term.get('Tc', Tred) / term['T0']
    f0 = sum(ideal_value(l, tau0)[0] for l in out)
    f1 = sum(ideal_value(l, tau0)[1] for l in out)
    out.append('A0 LEAD %s %s' % (g(-f0 + f1 * tau0), g(-f1)))
    return out


def alpha0_lines(eos):
    """The ideal-gas Helmholtz energy as our term list (tau = Tred/T, delta = rho/rhored).

    LEAD a1 a2          ln(delta) + a1 + a2 tau
    LOGTAU a            a ln(tau)
    POWER n t           n tau^t
    TAULOGTAU n         n tau ln(tau)
    PE n theta          n ln(1 - exp(-theta tau))
    PEGEN n c d t       n ln(c + d exp(t tau))
    Heat-capacity forms are integrated here, from their T0 as the data does,
    so that the equation keeps its own zero of enthalpy and entropy. The
    offsets of the data set's own reference states are left out: the file's
    reference state sets them.
    """
    out = []
    Tred = eos['STATES']['reducing']['T']
    R = eos['gas_constant']
    for term in eos['alpha0']:
        ty = term['type']
        # a form with its own gas constant gives cp0 / R in that one
        ratio = term['R'] / R if 'R' in term else 1.0
        if ty == 'IdealGasHelmholtzLead':
            out.append('A0 LEAD %s %s' % (g(term['a1']), g(term['a2'])))
        elif ty == 'IdealGasHelmholtzEnthalpyEntropyOffset':
            continue
        elif ty == 'IdealGasHelmholtzLogTau':
            out.append('A0 LOGTAU %s' % g(term['a']))
        elif ty == 'IdealGasHelmholtzPower':
            for n, t in zip(term['n'], term['t']):
                out.append('A0 POWER %s %s' % (g(n), g(t)))
        elif ty == 'IdealGasHelmholtzPlanckEinstein':
            for n, t in zip(term['n'], term['t']):
                out.append('A0 PE %s %s' % (g(n), g(t)))
        elif ty == 'IdealGasHelmholtzPlanckEinsteinFunctionT':
            for n, v in zip(term['n'], term['v']):
                out.append('A0 PE %s %s' % (g(ratio * n), g(v / Tred)))
        elif ty == 'IdealGasHelmholtzPlanckEinsteinGeneralized':
            for n, c, d, t in zip(term['n'], term['c'], term['d'], term['t']):
                out.append('A0 PEGEN %s %s %s %s' % (g(n), g(c), g(d), g(t)))
        elif ty in ('IdealGasHelmholtzCP0AlyLee', 'IdealGasHelmholtzCP0PolyT', 'IdealGasHelmholtzCP0Constant'):
            out.extend(cp0_terms(term, Tred, ratio))
        else:
            raise SystemExit('unknown ideal-gas term ' + ty)
    return out


# The 18 components of GERG-2004 (CAS numbers); GERG-2008 adds n-nonane,
# n-decane and hydrogen sulfide, which keep their reference equations here.
GERG2004_CAS = {
    '74-82-8', '7727-37-9', '124-38-9', '74-84-0', '74-98-6', '106-97-8', '75-28-5', '109-66-0', '78-78-4',
    '110-54-3', '142-82-5', '111-65-9', '1333-74-0', '7782-44-7', '630-08-0', '7732-18-5', '7440-59-7',
    '7440-37-1'}
# GERG-2004 extended range of validity: 60 K to 700 K, up to 70 MPa
GERG_TMAX, GERG_PMAX = 700.0, 70000.0


def gerg_alpha0_lines(eos):
    """The ideal part of a GERG pure equation as our term list.

    alpha0 = ln(delta) + R0/R [a1 + a2 tau + a ln(tau) + n1 ln|sinh(v1 tau)| - n2 ln cosh(v2 tau)
    + n3 ln|sinh(v3 tau)| - n4 ln cosh(v4 tau)], with
    ln sinh(v tau) = v tau - ln 2 + ln(1 - exp(-2 v tau)) and
    ln cosh(v tau) = v tau - ln 2 + ln(1 + exp(-2 v tau)).
    """
    ratio = 1.0
    for term in eos['alpha0']:
        if term['type'] == 'IdealGasConstantRatio':
            ratio = term['R0'] / eos['gas_constant']
    out = []
    for term in eos['alpha0']:
        ty = term['type']
        if ty == 'IdealGasHelmholtzLead':
            out.append('A0 LEAD %s %s' % (g(ratio * term['a1']), g(ratio * term['a2'])))
        elif ty == 'IdealGasHelmholtzLogTau':
            out.append('A0 LOGTAU %s' % g(ratio * term['a']))
        elif ty == 'IdealGasHelmholtzGERGSinhCosh':
            for k, (n, v) in enumerate(zip(term['n'], term['v'])):
                if n == 0:
                    continue
                c = ratio * (n if k % 2 == 0 else -n)
                out.append('A0 LEAD %s %s' % (g(-c * math.log(2.0)), g(c * v)))
                if k % 2 == 0:
                    out.append('A0 PE %s %s' % (g(c), g(2.0 * v)))
                else:
                    out.append('A0 PEGEN %s 1.0 1.0 %s' % (g(c), g(-2.0 * v)))
        elif ty != 'IdealGasConstantRatio':
            raise SystemExit('unknown GERG ideal-gas term ' + ty)
    return out


def gerg_lines(gerg):
    """Data lines of the GERG-2004 equation of a fluid ("FEK"), each with the prefix FEK."""
    eos = gerg['EOS'][0]
    red = eos['STATES']['reducing']
    Tr, Dr, pr = red['T'], red['rhomolar'] / 1000.0, red['p'] / 1000.0
    lines = ['GASCONST %s' % g(eos['gas_constant']),
             'CRITICAL %s %s %s' % (g(Tr), g(pr), g(Dr)),
             'REDUCING %s %s %s' % (g(Tr), g(Dr), g(pr)),
             'LIMITS %s %s %s %s' % (g(eos['Ttriple']), g(GERG_TMAX), g(GERG_PMAX), g(eos['rhomolar_max'] / 1000.0))]
    lines.extend(gerg_alpha0_lines(eos))
    for term in eos['alphar']:
        lines.append('AR ' + json.dumps(term, separators=(',', ':')))
    return ['FEK ' + l for l in lines]


def gerg_states(gerg, fname):
    """The states the GERG equation's data carry: file, state, T, D, p."""
    eos = gerg['EOS'][0]
    out = []
    for kind in ('reducing', 'hs_anchor', 'sat_min_liquid', 'sat_min_vapor'):
        st = eos['STATES'][kind]
        out.append('%s %s %s %s %s' % (fname, kind, g(st['T']), g(st['rhomolar'] / 1000.0), g(st['p'] / 1000.0)))
    return out


# Refrigerants take the refrigeration tables' reference state (IIR): the
# halocarbons and their blends, and the natural refrigerants with an R number
# in that use.
NATURAL_REFRIGERANTS = {'Ammonia', 'CarbonDioxide', 'IsoButane', 'n-Butane', 'n-Propane', 'Propylene',
                        'SulfurHexafluoride'}


def is_refrigerant(key):
    return (key in NATURAL_REFRIGERANTS or key in ('HFE143m', 'SES36', 'RC318')
            or (key[0] == 'R' and key[1:2].isdigit()))


def default_reference(key, Ttp, Tc, ptp):
    """The default reference state of a fluid file by its field's convention:
    water the steam tables' ("OTH" with a REFSTATE line: u = s = 0 for the
    saturated liquid at the triple point), refrigerants IIR (h = 200 kJ/kg,
    s = 1 kJ/(kg K) for the saturated liquid at 0 C), the others NBP, and the
    equation's own zero ("OTH") where the normal boiling point lies outside the
    equation's range."""
    if key == 'Water':
        return 'OTH'
    if is_refrigerant(key) and Ttp < 273.15 < Tc:
        return 'IIR'
    if ptp < 101.325:
        return 'NBP'
    return 'OTH'


# Transport correlations. The fluid data mark some terms {"hardcoded": name}:
# their coefficients come from transport/special.json of the data set (keyed
# "<name>.<property>[.<term>]"); the reference fluid of a corresponding-states
# correlation is named by its file. Both are set by main() before the fluids
# are written.
TRANSPORT_SPECIAL = {}
TRANSPORT_FILES = {}  # upper-case name or alias -> fluid file name
TRANSPORT_PARTS = ('dilute', 'initial_density', 'higher_order', 'residual', 'critical')


def transport_files(src):
    """Every name and alias of the fluids written, with its file name."""
    files = {}
    for name in sorted(os.listdir(os.path.join(src, 'fluids'))):
        key = name[:-5]
        if key not in FLUIDS:
            continue
        info = json.load(open(os.path.join(src, 'fluids', name)))['INFO']
        for alias in [key, info.get('NAME', key)] + list(info.get('ALIASES', [])):
            files.setdefault(alias.upper(), FLUIDS[key][0])
    return files


def transport_data(key, transport):
    """The fluid's TRANSPORT entry with the special coefficients filled in."""
    def fill(obj, prop, part):
        if isinstance(obj, list):
            return [fill(e, prop, part) for e in obj]
        if not isinstance(obj, dict):
            return obj
        if 'hardcoded' in obj:
            hc = obj['hardcoded']
            names = ['%s.%s.%s' % (n, prop, part) for n in (hc, key) if part] + ['%s.%s' % (n, prop) for n in (hc, key)]
            for name in names:
                if name in TRANSPORT_SPECIAL:
                    data = {k: v for k, v in TRANSPORT_SPECIAL[name].items() if k not in ('fluids', 'part')}
                    return dict(obj, special=name, data=data)
            return obj
        out = {k: fill(v, prop, k if k in TRANSPORT_PARTS else part) for k, v in obj.items()}
        if obj.get('type') == 'ECS' and obj.get('reference_fluid', '').upper() in TRANSPORT_FILES:
            out['reference_file'] = TRANSPORT_FILES[obj['reference_fluid'].upper()]
        return out
    return {prop: fill(corr, prop, None) for prop, corr in transport.items() if prop in ('viscosity', 'conductivity')}


# The forms the library evaluates (outside/praxol/src/transport.cpp).
KNOWN_TRANSPORT = {
    'viscosity': {
        'whole': {'ECS', 'Chung', 'rhosr-CS', 'Water.viscosity', 'HeavyWater.viscosity', 'Helium.viscosity',
                  'Methanol.viscosity', 'o-Xylene.viscosity', 'm-Xylene.viscosity', 'p-Xylene.viscosity',
                  'R23.viscosity'},
        'dilute': {'collision_integral', 'collision_integral_powers_of_Tstar', 'kinetic_theory', 'powers_of_T',
                   'powers_of_Tr', 'Ethane.viscosity.dilute', 'CarbonDioxide.viscosity',
                   'Cyclohexane.viscosity.dilute'},
        'initial_density': {'Rainwater-Friend', 'empirical'},
        'higher_order': {'modified_Batschinski_Hildebrand', 'friction_theory', 'Ethane.viscosity.higher_order',
                         'CarbonDioxide.viscosity', 'Hydrogen.viscosity.higher_order',
                         'n-Hexane.viscosity.higher_order', 'n-Heptane.viscosity.higher_order',
                         'Toluene.viscosity.higher_order', 'Benzene.viscosity.higher_order'},
    },
    'conductivity': {
        'whole': {'ECS', 'Water.conductivity', 'HeavyWater.conductivity', 'Helium.conductivity',
                  'Methane.conductivity', 'R23.conductivity'},
        'dilute': {'eta0_and_poly', 'ratio_of_polynomials', 'Ethane.conductivity.dilute',
                   'CarbonDioxide.conductivity.dilute'},
        'residual': {'polynomial', 'polynomial_and_exponential'},
        'critical': {'simplified_Olchowy_Sengers', 'none', 'Ammonia.conductivity.critical',
                     'R123.conductivity.critical', 'None.conductivity.critical'},
    },
}


def transport_form(obj):
    return obj.get('special') or obj.get('type', '') if isinstance(obj, dict) else ''


def transport_model(prop, corr):
    """Model code, title and reference lines of a fluid's viscosity or conductivity:
    the correlation of its data where the library evaluates it, else the estimate."""
    known = KNOWN_TRANSPORT[prop]
    for entry in (corr if isinstance(corr, list) else [corr]):
        if not isinstance(entry, dict):
            continue
        form = transport_form(entry)
        if form in known['whole']:
            if form == 'ECS' and 'reference_file' not in entry:
                continue
            parts = [entry]
        elif 'dilute' in entry and ('residual' in entry or prop == 'viscosity'):
            parts = [entry[p] for p in TRANSPORT_PARTS if p in entry]
            forms = [transport_form(entry[p]) for p in TRANSPORT_PARTS if p in entry]
            if not all(f in known[p] or (p == 'critical' and not entry[p])
                       for p, f in zip([p for p in TRANSPORT_PARTS if p in entry], forms)):
                continue
        else:
            continue
        refs = []
        for part in parts:
            ref = part.get('data', {}).get('reference') if isinstance(part, dict) else None
            if ref and ref not in refs:
                refs.append(ref)
        if form == 'ECS':
            title = 'extended corresponding states on the reference fluid in %s' % entry['reference_file']
        elif form == 'rhosr-CS':
            title = 'residual-entropy scaling on corresponding states'
        elif form == 'Chung':
            # a general method from the critical constants, fitted to no data of the fluid
            return ('CHU', 'Chung\'s corresponding-states method, an estimate in predictive mode',
                    ['The fluid data name this general method, fitted to no measurements of the fluid.'])
        else:
            title = '%s correlation of the fluid data' % ('viscosity' if prop == 'viscosity' else 'thermal conductivity')
        return 'TRC', title, refs
    return ('EST', 'extended corresponding states on propane in predictive mode (no correlation in the data)',
            ['The fluid data hold no %s correlation that the library evaluates.' % prop])


def write_transport_checks(src, fixture):
    """The check values of the transport correlations as a test fixture, for the
    fluids written: file T/K rho/(mol/m3) viscosity/(Pa s) conductivity/(W/(m K))
    and what the row checks ("-" where a row gives one property only)."""
    checks = json.load(open(os.path.join(src, 'transport', 'check_values.json')))
    rows = []
    for group in ('special', 'generic'):
        for key, entry in sorted(checks[group].items()):
            if key not in FLUIDS:
                continue
            for st in entry['states']:
                value = [g(st[p]) if p in st else '-' for p in ('viscosity', 'conductivity')]
                rows.append('%s %s %s %s %s %s-%s' % (FLUIDS[key][0], g(st['T']), g(st['rhomolar']), value[0], value[1],
                                                      group, st['phase']))
    iapws = checks['iapws_water']
    for prop, unit in (('viscosity', 'published_uPa_s'), ('conductivity', 'published_mW_m_K')):
        for st in iapws[prop]:
            value = g(st[unit] * 1e-6 if prop == 'viscosity' else st[unit] * 1e-3)
            rows.append('%s %s %s %s %s iapws-%s' % (FLUIDS['Water'][0], g(st['T']), g(st['rhomolar']),
                                                     value if prop == 'viscosity' else '-',
                                                     value if prop == 'conductivity' else '-', prop))
    with open(os.path.join(fixture, 'transport_check.txt'), 'w', newline='\n') as f:
        f.write('# file T/K rho/(mol/m3) viscosity/(Pa s) conductivity/(W/(m K)) source, from the fluid data set\n')
        f.write('\n'.join(rows) + '\n')


def write_fluid(src, key, outdir, gerg=None):
    d = json.load(open(src))
    fname, short, full, formula, syn, un, dipole = FLUIDS[key]
    eos = d['EOS'][0]
    anc = d['ANCILLARIES']
    crit = d['STATES']['critical']
    M = eos['molar_mass'] * 1000.0
    Tc, pc, Dc = crit['T'], crit['p'] / 1000.0, crit['rhomolar'] / 1000.0
    Ttp = eos['Ttriple']
    # where the data's lowest liquid state lies away from the triple point, the
    # equation (and its ancillaries) start there: so does the file
    tl = d['STATES']['triple_liquid']['T']
    raised = tl > Ttp + 1.0
    if abs(tl - Ttp) > 0.2:
        # (R114's 0 C, 273.15000000000003 in the data: the file's start is
        # the temperature itself, which the triple point then names exactly)
        Ttp = float('%.12g' % tl)
    ptp = d['STATES']['triple_liquid']['p'] / 1000.0
    ps = anc.get('pS') or anc.get('pV')
    ml = anc.get('melting_line')
    # Sublimation line: only a published one (the fluid data hold none)
    sub = PUBLISHED_SUBLIMATION.get(key)
    # normal boiling point, or normal sublimation point when the triple point is above 1 atm
    if ptp < 101.325 and ps:
        Tnbp = solve(lambda T: ancillary_psat(ps, T) - 101325.0, max(Ttp, ps['Tmin']) * 0.999, Tc * 0.99999)
    elif raised and ps:
        # below the equation's range: the ancillary's extrapolation
        Tnbp = solve(lambda T: ancillary_psat(ps, T) - 101325.0, eos['Ttriple'], Ttp)
    elif sub:
        Tnbp = solve(lambda T: sublimation_pressure(sub, T) - 101.325, sub[1], sub[2])
    else:
        Tnbp = Ttp
    Dtpl = d['STATES']['triple_liquid']['rhomolar'] / 1000.0
    pmax = eos['p_max'] / 1000.0
    Tmax = eos['T_max']
    # the data state no maximum density: the equation's own from its range,
    # at its highest pressure where the melting line reaches it
    Dmax = max_density(eos, densest_temperature(ml, Ttp, pmax * 1000.0), pmax, Dtpl)
    if Dmax is None:
        print('  %s: no liquid root at the densest state of the range, maximum density 1.1 x the triple-point liquid' % key)
        Dmax = Dtpl * 1.1
    lines = []
    def hdr(value, comment):
        lines.append('%-24s!%s' % (value, comment))
    hdr(short, 'short name')
    # (a pseudo-pure blend has no CAS number: the data name its file instead)
    hdr('132259-10-0' if key == 'Air' else d['INFO']['CAS'].split('.')[0], 'CAS number')
    hdr(full, 'full name')
    hdr(formula, 'chemical formula')
    hdr(syn, 'synonym')
    hdr('%.6f' % M, 'molar mass [g/mol]')
    hdr('%.6g' % Ttp, 'triple point temperature [K]')
    hdr('%.6g' % Tnbp, 'normal boiling point [K]' if ptp < 101.325 or raised else 'normal sublimation point [K]')
    hdr('%.7g' % Tc, 'critical temperature [K]')
    hdr('%.7g' % pc, 'critical pressure [kPa]')
    hdr('%.7g' % Dc, 'critical density [mol/L]')
    hdr('%.6g' % eos['acentric'], 'acentric factor')
    hdr('%.4g' % dipole, 'dipole moment [Debye]')
    refdef = default_reference(key, Ttp, Tc, ptp)
    hdr(refdef, 'default reference state')
    hdr('1.0', 'version number')
    hdr(un, 'UN Number')
    lines.append('')
    lines.append('! Data folder of the fluid-property library; the numeric model data follow @END.')
    lines.append('')

    def section(kind, code, title, tmin, tmax, pm, dm, alternative=False, references=()):
        # '#' marks the recommended model of a kind, '@' an alternative one
        lines.append('%s%s               !%s' % ('@' if alternative else '#', kind, {
            'EOS': 'equation of state', 'ETA': 'viscosity model', 'TCX': 'thermal conductivity model',
            'STN': 'surface tension model', 'MLT': 'melting line model', 'SBL': 'sublimation line model'}[kind]))
        lines.append('%s  %s' % (code, title))
        for ref in references:
            lines.append('?' + ref)
        lines.append('?Generated from the published fluid data set.')
        lines.append('!')
        lines.append('%-24s!lower temperature limit [K]' % ('%.6g' % tmin))
        lines.append('%-24s!upper temperature limit [K]' % ('%.6g' % tmax))
        lines.append('%-24s!upper pressure limit [kPa]' % ('%.6g' % pm))
        lines.append('%-24s!maximum density [mol/L]' % ('%.6g' % dm))
        lines.append('')

    section('EOS', 'FEQ', 'reference equation of state of the fluid data (Helmholtz energy)', Ttp, Tmax, pmax, Dmax)
    section('EOS', 'PRC', 'Peng-Robinson cubic equation of state', Ttp, Tmax, pmax, Dmax, alternative=True)
    if gerg:
        geos = gerg['EOS'][0]
        section('EOS', 'FEK', 'GERG-2004 equation of state for natural-gas components (Helmholtz energy)',
                geos['Ttriple'], GERG_TMAX, GERG_PMAX, geos['rhomolar_max'] / 1000.0, alternative=True)
    transport = transport_data(key, d.get('TRANSPORT', {}))
    for kind, prop in (('ETA', 'viscosity'), ('TCX', 'conductivity')):
        code, title, refs = transport_model(prop, transport.get(prop))
        # (the data give the correlations no range: the library takes them up to
        # 1.1 times the triple point's liquid density, as it writes here)
        section(kind, code, title, Ttp, Tmax, pmax, Dtpl * 1.1, references=refs)
    st = anc.get('surface_tension')
    if st:
        section('STN', 'STC', 'surface tension correlation of the fluid data', Ttp, Tc, 0, 0)
    else:
        section('STN', 'BBC', 'corresponding-states surface tension model', Ttp, Tc, 0, 0)
    if ml:
        lo = min(min(p['T_min'], p['T_max']) for p in ml['parts'])
        hi = max(max(p['T_min'], p['T_max']) for p in ml['parts'])
        section('MLT', 'MLE', 'melting line equation', lo, hi, 0, 0)
    if sub:
        section('SBL', 'SBE', 'sublimation line (%s)' % sub[0], sub[1], sub[2], 0, 0)
    lines.append('@END')
    lines.append('')
    lines.append('#PRM                    !model data read by the library')
    lines.append('MOLARMASS %s' % g(M))
    lines.append('GASCONST %s' % g(eos['gas_constant']))
    lines.append('CRITICAL %s %s %s' % (g(Tc), g(pc), g(Dc)))
    red = eos['STATES']['reducing']
    lines.append('REDUCING %s %s %s' % (g(red['T']), g(red['rhomolar'] / 1000.0), g(red.get('p', crit['p']) / 1000.0)))
    lines.append('TRIPLE %s %s %s' % (g(Ttp), g(ptp), g(Dtpl)))
    lines.append('NBP %s' % g(Tnbp))
    lines.append('ACENTRIC %s' % g(eos['acentric']))
    lines.append('DIPOLE %s' % g(dipole))
    lines.append('LIMITS %s %s %s %s' % (g(Ttp), g(Tmax), g(pmax), g(Dmax)))
    lines.append('PSEUDOPURE %d' % (1 if eos.get('pseudo_pure') else 0))
    if key == 'Water':
        lines.append('REFSTATE TRIPLELIQUID')
    lines.extend(alpha0_lines(eos))
    if st:
        for a, n in zip(st['a'], st['n']):
            lines.append('SIGMA %s %s %s' % (g(st['Tc']), g(a), g(n)))
    if ml:
        kind = {'Simon': 'SIMON', 'polynomial_in_Tr': 'POLYTR', 'polynomial_in_Theta': 'POLYTHETA'}[ml['type']]
        for p in ml['parts']:
            lo, hi = sorted((p['T_min'], p['T_max']))
            if kind == 'SIMON':
                lines.append('MELT SIMON %s %s %s %s %s %s' % (g(lo), g(hi), g(p['T_0']), g(p['p_0'] / 1000.0), g(p['a'] / 1000.0), g(p['c'])))
            else:
                coef = ' '.join('%s %s' % (g(a), g(t)) for a, t in zip(p['a'], p['t']))
                lines.append('MELT %s %s %s %s %s %s' % (kind, g(lo), g(hi), g(p['T_0']), g(p['p_0'] / 1000.0), coef))
    if sub:
        lines.append('SUBL %s %s %s %s %s' % (sub[4], g(sub[1]), g(sub[2]), g(sub[3]),
                                             ' '.join('%s %s' % (g(a), g(t)) for a, t in sub[5])))
    # Ancillary equations (starting values of the saturation solvers), the
    # coefficients of the reference equation and the transport correlations.
    for kind in ('pS', 'pL', 'pV', 'rhoL', 'rhoV'):
        if kind in anc:
            lines.append('ANC %s %s' % (kind, json.dumps(anc[kind], separators=(',', ':'))))
    for term in eos['alphar']:
        lines.append('AR ' + json.dumps(term, separators=(',', ':')))
    for kind, corr in sorted(transport.items()):
        lines.append('TRN %s %s' % (kind, json.dumps(corr, separators=(',', ':'))))
    if gerg:
        lines.extend(gerg_lines(gerg))
    lines.append('')
    with open(os.path.join(outdir, fname), 'w', newline='\n') as f:
        f.write('\n'.join(lines))
    states = []
    for kind, st in (('reducing', eos['STATES']['reducing']), ('critical', d['STATES']['critical']),
                     ('sat_min_liquid', eos['STATES']['sat_min_liquid']),
                     ('sat_min_vapor', eos['STATES']['sat_min_vapor']), ('hs_anchor', eos['STATES']['hs_anchor'])):
        states.append('%s %s %s %s %s' % (fname, kind, g(st['T']), g(st['rhomolar'] / 1000.0), g(st['p'] / 1000.0)))
    red = eos['STATES']['reducing']
    return {'key': key, 'gerg_states': gerg_states(gerg, fname) if gerg else [], 'file': fname, 'cas': d['INFO']['CAS'], 'M': M, 'Tc': Tc, 'pc': pc, 'Dc': Dc,
            'Tred': red['T'], 'Dred': red['rhomolar'] / 1000.0, 'states': states,
            'aliases': set(a.upper() for a in d['INFO']['ALIASES']) | {key.upper(), fname.split('.')[0]}}


# Peng-Robinson interaction parameters k_ij of common pairs (typical values of the
# literature for this equation). The reducing-function parameters of the fluid
# data belong to the multi-parameter mixture model and do not carry over to a
# cubic equation; pairs without an entry here get k_ij = 0 and are marked as
# estimated.
PR_KIJ = {
    ('Nitrogen', 'Methane'): 0.036, ('Nitrogen', 'Ethane'): 0.05, ('Nitrogen', 'n-Propane'): 0.08,
    ('Nitrogen', 'n-Butane'): 0.09, ('Nitrogen', 'IsoButane'): 0.095, ('Nitrogen', 'CarbonDioxide'): -0.017,
    ('Nitrogen', 'Oxygen'): -0.012, ('Nitrogen', 'Argon'): -0.003, ('Argon', 'Oxygen'): 0.01,
    ('CarbonDioxide', 'Methane'): 0.092, ('CarbonDioxide', 'Ethane'): 0.13, ('CarbonDioxide', 'n-Propane'): 0.124,
    ('CarbonDioxide', 'n-Butane'): 0.133, ('CarbonDioxide', 'IsoButane'): 0.12,
    ('CarbonDioxide', 'HydrogenSulfide'): 0.097, ('Methane', 'Ethane'): -0.003, ('Methane', 'n-Propane'): 0.014,
    ('Methane', 'n-Butane'): 0.013, ('Methane', 'IsoButane'): 0.026, ('Methane', 'HydrogenSulfide'): 0.08,
    ('Methane', 'CarbonMonoxide'): 0.03, ('Ethane', 'n-Propane'): 0.001, ('Ethane', 'HydrogenSulfide'): 0.085,
    ('n-Propane', 'HydrogenSulfide'): 0.09,
}


def pr_kij(a, b):
    """The tabulated k_ij of a pair of fluid-data names, or None."""
    return PR_KIJ.get((a, b), PR_KIJ.get((b, a)))


def write_aga8(d, outdir, fixture):
    """AGA8.DAT: the detail characterization as data lines (units of the data:
    K, mol/dm3, kPa). The check values go to the test fixture aga8_check.txt."""
    comps = d['components']
    out = ['AGA8.DAT                !AGA8 detail characterization method of the fluid-property library',
           '! ' + d['model'],
           '! R J/(mol K)', 'R %s' % g(d['R']),
           '! TERM n a b k u f g q s w']
    t = d['terms']
    for i in range(len(t['a'])):
        out.append('TERM %d %s %s %s %s %s %s %s %s %s' % (
            i + 1, g(t['a'][i]), g(t['b'][i]), g(t['k'][i]), g(t['u'][i]), g(t['f'][i]), g(t['g'][i]),
            g(t['q'][i]), g(t['s'][i]), g(t['w'][i])))
    out.append('! COMP cas M E K G Q F S W, then IDEAL cas n0_1..n0_7 theta_1..theta_7')
    pu, ig = d['pure'], d['ideal_gas']
    for i, c in enumerate(comps):
        out.append('COMP %s %s %s' % (c['cas'], g(d['molar_mass'][i]), ' '.join(
            g(pu[k][i]) for k in ('e', 'k', 'g', 'q', 'f', 's', 'w'))))
        out.append('IDEAL %s %s %s' % (c['cas'], ' '.join(g(v) for v in ig['n0'][i]),
                                       ' '.join(g(v) for v in ig['theta'][i])))
    out.append('! BINARY cas1 cas2 E U K G (pairs not listed: 1)')
    b = d['binary']
    for i in range(len(comps)):
        for j in range(i + 1, len(comps)):
            vals = [b[k][i][j] for k in ('E', 'U', 'K', 'G')]
            if any(v != 1.0 for v in vals):
                out.append('BINARY %s %s %s' % (comps[i]['cas'], comps[j]['cas'], ' '.join(g(v) for v in vals)))
    out.append('')
    with open(os.path.join(outdir, 'AGA8.DAT'), 'w', newline='\n') as f:
        f.write('\n'.join(out))
    with open(os.path.join(fixture, 'aga8_check.txt'), 'w', newline='\n') as f:
        f.write('# check values of the AGA8 detail method: key value; x in the order of the CAS list\n')
        f.write('cas %s\n' % ' '.join(c['cas'] for c in comps))
        for k, cv in enumerate(d['check_values']):
            for key, v in cv.items():
                if key == 'what':
                    continue
                if key == 'x':
                    f.write('%d x %s\n' % (k, ' '.join(g(a) for a in v)))
                else:
                    f.write('%d %s %s\n' % (k, key, g(v)))


def compare_gerg_pairs(src):
    """Compares the reducing parameters and departure functions of the 153
    GERG-2004 pairs in gerg2008/ with those of mixtures/ (which MIXPARAM.DAT
    is made from) and prints what differs. Returns the GERGPAIR lines of the
    pairs whose reducing parameters differ: the GERG-2004 mode takes those
    (with GERG's departure function or none) instead of the PAIR line."""
    mixing = json.load(open(os.path.join(src, 'gerg2008', 'mixing.json')))
    gdeps = json.load(open(os.path.join(src, 'gerg2008', 'departure.json')))
    pairs = json.load(open(os.path.join(src, 'mixtures', 'mixture_binary_pairs.json')))
    deps = {dep['Name']: dep for dep in json.load(open(os.path.join(src, 'mixtures', 'mixture_departure_functions.json')))}
    ours = {}
    for p in pairs:
        ours[(p['CAS1'], p['CAS2'])] = (p, False)
        ours[(p['CAS2'], p['CAS1'])] = (p, True)
    gdep = {}
    for dep in gdeps:
        gdep[(dep['cas1'], dep['cas2'])] = dep
        gdep[(dep['cas2'], dep['cas1'])] = dep
    checked, differ, overrides = 0, [], []
    for m in mixing:
        a, b = m['cas1'], m['cas2']
        if a not in GERG2004_CAS or b not in GERG2004_CAS:
            continue
        checked += 1
        name = '%s-%s' % (m['species1'], m['species2'])
        if (a, b) not in ours:
            differ.append('%s: no pair in mixtures/' % name)
            continue
        p, rev = ours[(a, b)]
        if 'betaT' not in p:
            differ.append('%s: linear reducing functions in mixtures/' % name)
            continue
        bT, bV = (1.0 / p['betaT'], 1.0 / p['betaV']) if rev else (p['betaT'], p['betaV'])
        reducing_differs = False
        for what, x, y in (('beta_T', m['beta_T'], bT), ('gamma_T', m['gamma_T'], p['gammaT']),
                           ('beta_v', m['beta_v'], bV), ('gamma_v', m['gamma_v'], p['gammaV'])):
            if abs(x - y) > 1e-12 * abs(x):
                differ.append('%s: %s %r here, %r in mixtures/' % (name, what, x, y))
            # (differences of rounding only are not worth an override)
            reducing_differs = reducing_differs or abs(x - y) > 1e-9 * abs(x)
        dep = gdep.get((a, b))
        if reducing_differs:
            if dep is not None:
                raise SystemExit('%s: a GERG departure function for a pair of other parameters' % name)
            overrides.append('GERGPAIR %s %s %s %s %s %s 0.0 -' % (
                a, b, g(m['beta_T']), g(m['gamma_T']), g(m['beta_v']), g(m['gamma_v'])))
        fn = p.get('function')
        F = p.get('F', 0.0) if fn else 0.0
        if dep is None:
            if fn and F != 0.0:
                differ.append('%s: no departure function here, %s (F = %r) in mixtures/' % (name, fn, F))
            continue
        if F != dep['F']:
            differ.append('%s: F %r here, %r in mixtures/' % (name, dep['F'], F))
        ref = deps.get(fn)
        if ref is None:
            differ.append('%s: departure function %s missing in mixtures/' % (name, fn))
            continue
        terms = []
        for part in dep['parameters']:
            for k in range(len(part['n'])):
                if part['type'] == 'ResidualHelmholtzPower':
                    terms.append((part['n'][k], part['t'][k], part['d'][k], 0.0, 0.0, 0.0, 0.0))
                else:
                    terms.append((part['n'][k], part['t'][k], part['d'][k], part['eta'][k], part['epsilon'][k],
                                  part['beta'][k], part['gamma'][k]))
        theirs = list(zip(ref['n'], ref['t'], ref['d'], ref['eta'], ref['epsilon'], ref['beta'], ref['gamma']))
        if len(terms) != len(theirs) or any(
                abs(u - v) > 1e-12 * max(abs(u), 1e-300) for t1, t2 in zip(terms, theirs) for u, v in zip(t1, t2)):
            differ.append('%s: departure function %s differs from mixtures/' % (name, fn))
    print('GERG-2004 pairs checked against mixtures/: %d, differences: %d' % (checked, len(differ)))
    for line in differ:
        print('  ' + line)
    return overrides


def main():
    src, dst = sys.argv[1], sys.argv[2]
    outdir = os.path.join(dst, 'data', 'fluids')
    mixdir = os.path.join(dst, 'data', 'Mixtures')
    for folder in (outdir, mixdir):
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        os.makedirs(folder)
    # the GERG-2004 pure equations, by CAS number (none without the gerg2008 folder)
    gerg_pures = {}
    gerg_dir = os.path.join(src, 'gerg2008', 'pures')
    if os.path.isdir(gerg_dir):
        for name in sorted(os.listdir(gerg_dir)):
            d = json.load(open(os.path.join(gerg_dir, name)))
            if d['INFO']['CAS'] in GERG2004_CAS:
                gerg_pures[d['INFO']['CAS']] = d
    TRANSPORT_SPECIAL.update(json.load(open(os.path.join(src, 'transport', 'special.json'))))
    TRANSPORT_FILES.update(transport_files(src))
    fluids = {}
    for name in sorted(os.listdir(os.path.join(src, 'fluids'))):
        key = name[:-5]
        cas = json.load(open(os.path.join(src, 'fluids', name)))['INFO']['CAS']
        fluids[key] = write_fluid(os.path.join(src, 'fluids', name), key, outdir, gerg_pures.get(cas))
    shutil.copy(os.path.join(src, 'LICENSE'), os.path.join(outdir, 'LICENSE'))
    shutil.copy(os.path.join(src, 'LICENSE'), os.path.join(mixdir, 'LICENSE'))
    bycas = {f['cas']: f for f in fluids.values()}
    pairs = json.load(open(os.path.join(src, 'mixtures', 'mixture_binary_pairs.json')))
    deps = json.load(open(os.path.join(src, 'mixtures', 'mixture_departure_functions.json')))
    out = []
    out.append('MIXPARAM.DAT            !mixing parameters of the fluid-property library')
    out.append('')
    out.append('#MIX                    !mixing rule')
    out.append('KIJ  van der Waals mixing with one interaction parameter k_ij (cubic equation)')
    out.append('?a_ij = (1 - k_ij) sqrt(a_i a_j), b = sum x_i b_i.')
    out.append('!')
    out.append('kij     not used not used not used not used not used')
    out.append('')
    out.append('#MIX                    !mixing rule')
    out.append('EST  estimated interaction parameter (no data for this pair)')
    out.append('?The pair has no published parameters; k_ij = 0 is used.')
    out.append('!')
    out.append('kij     not used not used not used not used not used')
    out.append('')
    out.append('#MIX                    !mixing rule')
    out.append('RFD  reducing functions with departure function')
    out.append('?Reducing parameters of temperature and volume with an optional departure function.')
    out.append('!')
    out.append('BetaT   GammaT  BetaV   GammaV  Fij     not used')
    out.append('')
    out.append('@END')
    out.append('')
    out.append('! PAIR cas1 cas2 rule kij betaT gammaT betaV gammaV F departure-function')
    n = 0
    for p in pairs:
        a, b = bycas.get(p['CAS1']), bycas.get(p['CAS2'])
        if not a or not b:
            continue
        if 'betaT' not in p:
            # linear reducing functions with xi (K) and zeta (m3/mol): the equimolar
            # cross values expressed as gamma factors
            Ta, Tb = a['Tred'], b['Tred']
            va, vb = 1.0 / (a['Dred'] * 1000.0), 1.0 / (b['Dred'] * 1000.0)
            p = dict(p)
            p['betaT'] = p['betaV'] = 1.0
            p['gammaT'] = (0.5 * (Ta + Tb) + 0.5 * p.get('xi', 0.0)) / math.sqrt(Ta * Tb)
            p['gammaV'] = (0.5 * (va + vb) + 0.5 * p.get('zeta', 0.0)) / ((va ** (1 / 3) + vb ** (1 / 3)) ** 3 / 8.0)
        k = pr_kij(a['key'], b['key'])
        out.append('PAIR %s %s %s %s %s %s %s %s %s %s' % (
            p['CAS1'], p['CAS2'], 'KIJ' if k is not None else 'EST', g(k or 0.0), g(p['betaT']), g(p['gammaT']),
            g(p['betaV']), g(p['gammaV']), g(p.get('F', 0.0)), p.get('function', '-') or '-'))
        n += 1
    if os.path.isdir(gerg_dir):
        out.append('! GERGPAIR cas1 cas2 betaT gammaT betaV gammaV F departure-function: the GERG-2004')
        out.append('! parameters of the pairs whose PAIR line holds others, for the GERG-2004 mode')
        out.extend(compare_gerg_pairs(src))
    for dep in deps:
        out.append('DEPARTURE ' + json.dumps(dep, separators=(',', ':')))
    out.append('')
    with open(os.path.join(outdir, 'MIXPARAM.DAT'), 'w', newline='\n') as f:
        f.write('\n'.join(out))
    # predefined mixtures
    alias = {}
    for f in fluids.values():
        for a in f['aliases']:
            alias[a] = f
    alias.update({'R290': fluids['n-Propane'], 'R600': fluids['n-Butane'], 'R600A': fluids['IsoButane'],
                  'R744': fluids['CarbonDioxide'], 'CO2': fluids['CarbonDioxide']})
    written = 0
    for m in json.load(open(os.path.join(src, 'mixtures', 'predefined_mixtures.json'))):
        if 'name' not in m:
            continue
        comps = [alias.get(c.upper()) for c in m['fluids']]
        if not all(comps) or len(comps) > 20:
            continue
        x = m['mole_fractions']
        s = sum(x)
        x = [v / s for v in x]
        Mm = sum(xi * c['M'] for xi, c in zip(x, comps))
        Tc = sum(xi * c['Tc'] for xi, c in zip(x, comps))
        pc = sum(xi * c['pc'] for xi, c in zip(x, comps))
        Dc = 1.0 / sum(xi / c['Dc'] for xi, c in zip(x, comps))
        body = [m['name'], m['name'], ' %.6g %.6g %.6g %.6g' % (Mm, Tc, pc, Dc), ' %d ' % len(comps)]
        body += [c['file'] for c in comps]
        body += [' %.10g' % v for v in x]
        body.append(' 0 ')
        safe = ''.join(ch if ch.isalnum() or ch in '-_().' else '_' for ch in m['name'])
        with open(os.path.join(mixdir, safe + '.mix'), 'w', newline='\n') as f:
            f.write('\n'.join(body) + '\n')
        written += 1
    # the reference states of every fluid as a test fixture:
    # file, state, T (K), density (mol/dm3), pressure (kPa)
    fixture = os.path.join(dst, 'tests', 'data')
    os.makedirs(fixture, exist_ok=True)
    with open(os.path.join(fixture, 'states.txt'), 'w', newline='\n') as f:
        f.write('# file state T/K D/(mol/dm3) p/kPa, from the fluid data set\n')
        for key in sorted(fluids):
            f.write('\n'.join(fluids[key]['states']) + '\n')
    if os.path.isfile(os.path.join(src, 'transport', 'check_values.json')):
        write_transport_checks(src, fixture)
    gerg_fixture = [st for key in sorted(fluids) for st in fluids[key]['gerg_states']]
    if gerg_fixture:
        with open(os.path.join(fixture, 'gerg_states.txt'), 'w', newline='\n') as f:
            f.write('# file state T/K D/(mol/dm3) p/kPa of the GERG-2004 equations, from the fluid data set\n')
            f.write('\n'.join(gerg_fixture) + '\n')
    aga8 = os.path.join(src, 'aga8', 'detail.json')
    if os.path.isfile(aga8):
        write_aga8(json.load(open(aga8)), outdir, fixture)
    print('fluids: %d, pairs: %d, mixtures: %d, GERG-2004 equations: %d' % (len(fluids), n, written, len(gerg_pures)))


if __name__ == '__main__':
    main()
