/* Option and lookup tables: the code values the program sets or tests, with
   labels for the lookup boxes. Predefined codes that an editor could change
   carry LOCKED 'Yes'. */

INSERT INTO APPLICATIONTYPES VALUES ('AppSolSur', 'Spraying on the soil surface', 'Yes');
INSERT INTO APPLICATIONTYPES VALUES ('AppCrpLai', 'Spraying on the crop, interception from the leaf area index', 'Yes');
INSERT INTO APPLICATIONTYPES VALUES ('AppCrpUsr', 'Spraying on the crop, interception fraction given by the user', 'Yes');
INSERT INTO APPLICATIONTYPES VALUES ('AppSolInj', 'Injection into the soil', 'Yes');
INSERT INTO APPLICATIONTYPES VALUES ('AppSolTil', 'Incorporation into the soil by tillage', 'Yes');
INSERT INTO APPLICATIONTYPES VALUES ('AppLfLess', 'Spraying on a leafless crop', 'Yes');

INSERT INTO CROPEVENTS VALUES ('Emg', 'Emergence');
INSERT INTO CROPEVENTS VALUES ('Har', 'Harvest');

INSERT INTO IRRIGATIONTYPES VALUES ('No', 'No irrigation', 'Yes');
INSERT INTO IRRIGATIONTYPES VALUES ('Sprinkler', 'Sprinkler irrigation (above the canopy)', 'Yes');
INSERT INTO IRRIGATIONTYPES VALUES ('Surface', 'Surface irrigation (below the canopy)', 'Yes');

INSERT INTO EVAPORATIONOPTIONS VALUES ('Input', 'Reference evapotranspiration read from the weather data');
INSERT INTO EVAPORATIONOPTIONS VALUES ('Penman', 'Reference evapotranspiration calculated with Penman-Monteith');
INSERT INTO EVAPORATIONOPTIONS VALUES ('Makkink', 'Reference evapotranspiration calculated with Makkink');

/* The input file writer compares these codes exactly; the lower-boundary view upper-cases them. */
INSERT INTO LBONAMES VALUES ('GrwLev', 'Time dependent groundwater level', 'Yes');
INSERT INTO LBONAMES VALUES ('Flux', 'Sine function of the lower boundary flux', 'Yes');
INSERT INTO LBONAMES VALUES ('Cauchy', 'Cauchy: head of the aquifer and resistance of the aquitard', 'Yes');
INSERT INTO LBONAMES VALUES ('FncGrwLev', 'Flux as a function of the groundwater level', 'Yes');
INSERT INTO LBONAMES VALUES ('Dirichlet', 'Pressure head at the lower boundary', 'Yes');
INSERT INTO LBONAMES VALUES ('ZeroFlux', 'Zero flux', 'Yes');
INSERT INTO LBONAMES VALUES ('FreeDrain', 'Free drainage', 'Yes');
INSERT INTO LBONAMES VALUES ('Lysimeter', 'Lysimeter (seepage face)', 'Yes');

INSERT INTO OPTCOFFRES VALUES ('pH-independent', 'Sorption independent of pH');
INSERT INTO OPTCOFFRES VALUES ('pH-dependent', 'Sorption depending on pH (acid and base Kom, pKa)');
INSERT INTO OPTCOFFRES VALUES ('UserDefined', 'Sorption coefficient given by the user');

INSERT INTO OPTDATEFORMATS VALUES ('DaysFromSta', 'Days from the start of the simulation', 'Time (days from start)');
INSERT INTO OPTDATEFORMATS VALUES ('DaysFrom1900', 'Days from 1 January 1900', 'Time (days from 1 Jan 1900)');
INSERT INTO OPTDATEFORMATS VALUES ('Years', 'Years from the start of the simulation', 'Time (years from start)');

/* Repeat intervals of the applications (years) with their simulation periods:
   six warm-up years, then twenty application cycles for leaching and twenty
   years of accumulation for soil exposure, whatever the interval. */
INSERT INTO OPTDELTIMEVTS VALUES ('NoRepeat', 'Applications are not repeated', NULL, NULL, NULL, NULL);
INSERT INTO OPTDELTIMEVTS VALUES ('1', 'Applications every year', '1901-01-01', '1926-12-31', '1901-01-01', '1926-12-31');
INSERT INTO OPTDELTIMEVTS VALUES ('2', 'Applications every second year', '1901-01-01', '1946-12-31', '1901-01-01', '1926-12-31');
INSERT INTO OPTDELTIMEVTS VALUES ('3', 'Applications every third year', '1901-01-01', '1966-12-31', '1901-01-01', '1926-12-31');

INSERT INTO OPTDELTIMPRNS VALUES ('Other', 'Print every DelTimPrn days');
INSERT INTO OPTDELTIMPRNS VALUES ('Day', 'Print every day');
INSERT INTO OPTDELTIMPRNS VALUES ('Month', 'Print at the end of every month');
INSERT INTO OPTDELTIMPRNS VALUES ('Year', 'Print at the end of every year');

INSERT INTO OPTDRAINAGETYPES VALUES ('Channel', 'Open channel or ditch');
INSERT INTO OPTDRAINAGETYPES VALUES ('Drain', 'Subsurface tile drain');

INSERT INTO OPTDSPCRPS VALUES ('Lumped', 'One lumped dissipation half-life on the crop');
INSERT INTO OPTDSPCRPS VALUES ('Specified', 'Transformation and volatilisation half-lives given separately');
INSERT INTO OPTDSPCRPS VALUES ('Calculated', 'Dissipation on the crop calculated from the substance properties');

INSERT INTO OPTEXPOSURETYPES VALUES ('OTHER', 'Other assessment', 'Yes');
INSERT INTO OPTEXPOSURETYPES VALUES ('GROUNDWATER', 'Leaching to groundwater', 'Yes');
INSERT INTO OPTEXPOSURETYPES VALUES ('SOILEXPOSURE', 'Soil exposure', 'Yes');

INSERT INTO OPTHYDS VALUES ('OnLine', 'Water flow calculated together with the substance');
INSERT INTO OPTHYDS VALUES ('OffLine', 'Water flow read from an earlier run');

INSERT INTO OPTHYSTERESISCODES VALUES ('No', 'No hysteresis');
INSERT INTO OPTHYSTERESISCODES VALUES ('InitDrying', 'Hysteresis, starting on the drying curve');
INSERT INTO OPTHYSTERESISCODES VALUES ('InitWetting', 'Hysteresis, starting on the wetting curve');

INSERT INTO OPTLENCRPS VALUES ('Fixed', 'Fixed crop cycle from emergence and harvest dates');
INSERT INTO OPTLENCRPS VALUES ('Variable', 'Crop cycle from temperature sums');

INSERT INTO OPTOUTPUTDEPTHTYPECODES VALUES ('Other', 'Output at the depths listed for the run');
INSERT INTO OPTOUTPUTDEPTHTYPECODES VALUES ('All', 'Output at every compartment');
INSERT INTO OPTOUTPUTDEPTHTYPECODES VALUES ('None', 'No output at depths');

INSERT INTO OPTREPORTS VALUES ('Leaching', 'Leaching report');
INSERT INTO OPTREPORTS VALUES ('Soil', 'Soil exposure report');
INSERT INTO OPTREPORTS VALUES ('Drainage', 'Drainage report');
INSERT INTO OPTREPORTS VALUES ('Air', 'Air report');

INSERT INTO OPTRHOS VALUES ('Calculate', 'Bulk density calculated from the soil composition');
INSERT INTO OPTRHOS VALUES ('Input', 'Bulk density given per horizon');

INSERT INTO OPTSHAPEGRWLEVS VALUES ('ELLIPTIC', 'Elliptic');
INSERT INTO OPTSHAPEGRWLEVS VALUES ('PARABOLIC', 'Parabolic');

INSERT INTO OPTSYS VALUES ('All', 'Soil and plant system', 'Yes');
INSERT INTO OPTSYS VALUES ('PlantOnly', 'Plant only', 'Yes');

INSERT INTO TORTNAMES VALUES ('Currie', 'Currie', 'Yes');
INSERT INTO TORTNAMES VALUES ('MillingtonQuirk', 'Millington and Quirk', 'Yes');
INSERT INTO TORTNAMES VALUES ('Troeh', 'Troeh', 'Yes');

/* One row per day of a year without 29 February: 1 = '1 Jan' ... 365 = '31 Dec'. */
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE D DATE = '2001-01-01';
  DECLARE I INTEGER = 1;
  DECLARE M VARCHAR(3);
BEGIN
  WHILE (I <= 365) DO
  BEGIN
    M = DECODE(EXTRACT(MONTH FROM D), 1, 'Jan', 2, 'Feb', 3, 'Mar', 4, 'Apr', 5, 'May', 6, 'Jun',
               7, 'Jul', 8, 'Aug', 9, 'Sep', 10, 'Oct', 11, 'Nov', 12, 'Dec');
    INSERT INTO DATETIMECOUNTING (DAYINYEAR, DATEINYEAR, DAYINMONTH, MONTHSHORTENGLISH)
      VALUES (:I, EXTRACT(DAY FROM :D) || ' ' || :M, EXTRACT(DAY FROM :D), :M);
    D = D + 1;
    I = I + 1;
  END
END^
SET TERM ; ^
