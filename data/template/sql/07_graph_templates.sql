/* Graph templates of the user-defined graphs (docs/graph-files.md): fixed axes so that graphs of many
   runs can be compared. Axis values are those of the set file's "x_axis" / "y1_axis" lines: start, end,
   the interval of the major divisions and the number of minor divisions between them (empty: from the
   data). Profiles plot depth downwards, so a y axis from 1 to 0 runs from -1 m to the surface. The free
   text is appended to the set file without its last character, so each line ends with a line break. */

INSERT INTO XYGRAPHTEMPLATES (GRAPHTEMPLATECODE, NAME, XUSE, XMIN, XMAX, XMAJORDIV, XMINORDIV,
                              YUSE, Y1MIN, Y1MAX, Y1MAJORDIV, Y1MINORDIV, FREETEXT)
  VALUES ('Profile1m', 'Vertical profile of the top metre (depth 0 to 1 m)', 'No', NULL, NULL, NULL, NULL,
          'Yes', 1, 0, 0.1, 1, '');

INSERT INTO XYGRAPHTEMPLATES (GRAPHTEMPLATECODE, NAME, XUSE, XMIN, XMAX, XMAJORDIV, XMINORDIV,
                              YUSE, Y1MIN, Y1MAX, Y1MAJORDIV, Y1MINORDIV, FREETEXT)
  VALUES ('Profile2m', 'Vertical profile of the top two metres (depth 0 to 2 m)', 'No', NULL, NULL, NULL, NULL,
          'Yes', 2, 0, 0.25, 1, '');

INSERT INTO XYGRAPHTEMPLATES (GRAPHTEMPLATECODE, NAME, XUSE, XMIN, XMAX, XMAJORDIV, XMINORDIV,
                              YUSE, Y1MIN, Y1MAX, Y1MAJORDIV, Y1MINORDIV, FREETEXT)
  VALUES ('Time20y', 'Time series over 20 years (7305 days, a division every 4 years)', 'Yes', 0, 7305, 1461, 3,
          'No', NULL, NULL, NULL, NULL, '');

INSERT INTO XYGRAPHTEMPLATES (GRAPHTEMPLATECODE, NAME, XUSE, XMIN, XMAX, XMAJORDIV, XMINORDIV,
                              YUSE, Y1MIN, Y1MAX, Y1MAJORDIV, Y1MINORDIV, FREETEXT)
  VALUES ('WaterContent', 'Water content time series, 0 to 0.6 m3.m-3', 'No', NULL, NULL, NULL, NULL,
          'Yes', 0, 0.6, 0.1, 1, 'y1_text Volumetric water content (m3.m-3)' || ASCII_CHAR(10));
