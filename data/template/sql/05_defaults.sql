/* What a new database starts with: its identity, one project that is shown
   first, and the 'No' schemes that new runs point to. Dates are fixed so the
   template's content does not depend on the day it was built. */

INSERT INTO SYSDBINFO (DBVERSION, DBVERSIONDATA, DBNAME, WEBSITE, EMAILSUPPORTADDRESS)
  VALUES (109, 1, 'TRAXOVADOS', 'https://traxovados.example.org', 'support@traxovados.example.org');

INSERT INTO PROJECTS (PROJECTID, DESCRIPTION, CREATIONDATE, MODIFICATIONDATE, LOCKED, COMMENTS)
  VALUES (1, 'Default project', '2026-01-01', '2026-01-01', 'No', NULL);
INSERT INTO PROJECTLAST (PROJECTID) VALUES (1);

INSERT INTO CULTIVATIONSEQUENCES (CULTIVATIONSEQUENCECODE, NAME, REPEATCROPS, OPTLENCRP, LOCKED)
  VALUES ('No', 'No crops', 'No', 'Fixed', 'Yes');
INSERT INTO APPLICATIONSCHEMES (APPLICATIONSCHEMECODE, DESCRIPTION, LOCKED)
  VALUES ('No', 'No applications', 'Yes');
/* Of type 'No': the kernel is told there is no irrigation, no irrigation file is written, and the editor
   says the scheme can have no irrigations. */
INSERT INTO IRRIGATIONSCHEMES (IRRIGATIONSCHEMECODE, DESCRIPTION, IRRIGATIONTYPECODE, LOCKED)
  VALUES ('No', 'No irrigation', 'No', 'Yes');
INSERT INTO DEPOSITIONSCHEMES (DEPOSITIONSCHEMECODE, DESCRIPTION, LOCKED)
  VALUES ('No', 'No depositions', 'Yes');
INSERT INTO TILLAGESCHEMES (TILLAGESCHEMECODE, DESCRIPTION, LOCKED)
  VALUES ('No', 'No tillage', 'Yes');

/* The tillage scheme of every new run: one tillage to 0.2 m, 30 days after emergence. */
INSERT INTO TILLAGESCHEMES (TILLAGESCHEMECODE, DESCRIPTION, LOCKED)
  VALUES ('EMG_30', 'Tillage to 0.2 m, 30 days after emergence', 'Yes');
INSERT INTO TILLAGESRELATIVE (TILLAGESCHEMECODE, CROPEVENTCODE, DATERELATIVE, DEPTH)
  VALUES ('EMG_30', 'Emg', 30, 0.2);
