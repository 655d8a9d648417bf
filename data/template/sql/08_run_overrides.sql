/* Overrides of a run (schema version 108): values the input file of the run
   takes instead of the substance library's attribute of one substance of the
   run's scheme, or instead of the dosage of one application of the run's
   application scheme (numbered as the input file lists them). The program's
   update from version 107 runs this same file, so both stay one definition;
   keep each statement ending in ";" at the end of a line. */

CREATE TABLE RUNSUBSTANCEOVERRIDES (
  RUNID          INTEGER NOT NULL,
  SUBSTANCEGUID  VARCHAR(38) NOT NULL,
  ATTRIBUTENAME  VARCHAR(31) NOT NULL,
  OVERRIDEVALUE  DOUBLE PRECISION NOT NULL,
  CONSTRAINT PK_RUNSUBSTANCEOVERRIDES PRIMARY KEY (RUNID, SUBSTANCEGUID, ATTRIBUTENAME),
  CONSTRAINT FK_RUNSUBSTANCEOVERRIDES_RUNS FOREIGN KEY (RUNID) REFERENCES RUNS (RUNID) ON DELETE CASCADE
);

CREATE TABLE RUNAPPLICATIONOVERRIDES (
  RUNID          INTEGER NOT NULL,
  APPLICATIONNO  INTEGER NOT NULL,
  DOSAGE         DOUBLE PRECISION NOT NULL,
  CONSTRAINT PK_RUNAPPLICATIONOVERRIDES PRIMARY KEY (RUNID, APPLICATIONNO),
  CONSTRAINT FK_RUNAPPLICATIONOVERRIDES_RUNS FOREIGN KEY (RUNID) REFERENCES RUNS (RUNID) ON DELETE CASCADE
);
