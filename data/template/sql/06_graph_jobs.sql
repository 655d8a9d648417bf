/* The job files of the predefined summary graphs, in the graph program's job language
   (docs/graph-files.md). The program writes them into the run folder with "<CRLF>" turned into
   line breaks, "<VadosDataFile>" into the run's R.sum, "<VadosSubstance>" into the chosen substance
   and "<RunName>" into the run's name and that substance. Balances are stacked bars per year, gains
   above zero and losses below; water in mm (the summary file gives m). */

INSERT INTO TRAXOSETFILES (TRAXOSETFILENAME, FILETEXT) VALUES ('traxo_massbal.job',
  'open_graph<CRLF>' ||
  'chart bars<CRLF>' ||
  'title_1 <RunName><CRLF>' ||
  'title_2 Annual mass balance of <VadosSubstance> for the target layer<CRLF>' ||
  'x_text Year<CRLF>' ||
  'y1_text Substance (kg.ha-1)<CRLF>' ||
  'legend ''Applied to the soil'' ''Formed in the soil'' ''Passed the target depth''<CRLF>' ||
  'data <VadosDataFile> $1 $5 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'data <VadosDataFile> $1 $6 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'leaching <VadosDataFile> <VadosSubstance> mass');

INSERT INTO TRAXOSETFILES (TRAXOSETFILENAME, FILETEXT) VALUES ('traxo_waterbal.job',
  'open_graph<CRLF>' ||
  'chart stacked_bars<CRLF>' ||
  'title_1 <RunName><CRLF>' ||
  'title_2 Annual water balance for the target layer (gains above zero, losses below)<CRLF>' ||
  'x_text Year<CRLF>' ||
  'y1_text Water (mm)<CRLF>' ||
  'legend ''Net infiltration'' ''Transpiration'' ''Lateral drainage'' ''Percolation at the target depth''<CRLF>' ||
  'data <VadosDataFile> $1 1000*$9 3 WaterBalance_Target<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$11 3 WaterBalance_Target<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$12 3 WaterBalance_Target<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$13 3 WaterBalance_Target');

INSERT INTO TRAXOSETFILES (TRAXOSETFILENAME, FILETEXT) VALUES ('traxo_groundwater.job',
  'open_graph<CRLF>' ||
  'chart lines<CRLF>' ||
  'title_1 <RunName><CRLF>' ||
  'title_2 Annual flux-averaged concentration of <VadosSubstance> at the target depth<CRLF>' ||
  'x_text Year (first year of the evaluation period)<CRLF>' ||
  'y1_text Concentration (ug.L-1)<CRLF>' ||
  'legend ''Concentration per evaluation period''<CRLF>' ||
  'leaching <VadosDataFile> <VadosSubstance> concentration<CRLF>' ||
  'percentile <VadosDataFile> <VadosSubstance>');

INSERT INTO TRAXOSETFILES (TRAXOSETFILENAME, FILETEXT) VALUES ('traxo_soilexposure.job',
  'open_graph<CRLF>' ||
  'chart bars<CRLF>' ||
  'title_1 <RunName><CRLF>' ||
  'title_2 Exposure of <VadosSubstance> in the soil layer: peak and time-weighted averages<CRLF>' ||
  'x_text Figure<CRLF>' ||
  'y1_text Content (mg.kg-1), pore water (mg.L-1)<CRLF>' ||
  'legend ''Total content (mg.kg-1)'' ''Pore water concentration (mg.L-1)''<CRLF>' ||
  'exposure <VadosDataFile> <VadosSubstance> content<CRLF>' ||
  'exposure <VadosDataFile> <VadosSubstance> porewater');

INSERT INTO TRAXOSETFILES (TRAXOSETFILENAME, FILETEXT) VALUES ('system_massbal.job',
  'open_graph<CRLF>' ||
  'chart stacked_bars<CRLF>' ||
  'title_1 <RunName><CRLF>' ||
  'title_2 Annual mass balance of <VadosSubstance> for the soil system (gains above zero, losses below)<CRLF>' ||
  'x_text Year<CRLF>' ||
  'y1_text Substance (kg.ha-1)<CRLF>' ||
  'legend ''Applied to the soil'' ''Formed'' ''Transformed'' ''Taken up'' ''Drained'' ''Leached'' ''Volatilised''<CRLF>' ||
  'data <VadosDataFile> $1 $5 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'data <VadosDataFile> $1 $6 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'data <VadosDataFile> $1 -1*$7 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'data <VadosDataFile> $1 -1*$8 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'data <VadosDataFile> $1 -1*$9 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'data <VadosDataFile> $1 -1*$10 3 SubstanceBalance_<VadosSubstance><CRLF>' ||
  'data <VadosDataFile> $1 -1*$11 3 SubstanceBalance_<VadosSubstance>');

INSERT INTO TRAXOSETFILES (TRAXOSETFILENAME, FILETEXT) VALUES ('system_waterbal.job',
  'open_graph<CRLF>' ||
  'chart stacked_bars<CRLF>' ||
  'title_1 <RunName><CRLF>' ||
  'title_2 Annual water balance for the soil system (gains above zero, losses below)<CRLF>' ||
  'x_text Year<CRLF>' ||
  'y1_text Water (mm)<CRLF>' ||
  'legend ''Precipitation'' ''Irrigation'' ''Interception'' ''Runoff'' ''Soil evaporation'' ''Transpiration'' ''Lateral drainage'' ''Lower boundary''<CRLF>' ||
  'data <VadosDataFile> $1 1000*$5 3 WaterBalance_Profile<CRLF>' ||
  'data <VadosDataFile> $1 1000*$6 3 WaterBalance_Profile<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$7 3 WaterBalance_Profile<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$8 3 WaterBalance_Profile<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$10 3 WaterBalance_Profile<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$11 3 WaterBalance_Profile<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$12 3 WaterBalance_Profile<CRLF>' ||
  'data <VadosDataFile> $1 -1000*$13 3 WaterBalance_Profile');
