-- Tables of the global routines: the CEST codes searched by NCM, the monthly late-payment rate,
-- and the company setting that chooses simple interest.

-- One row per NCM code, or NCM prefix of two to seven digits, and a CEST code; the CEST update
-- pack fills it.
CREATE TABLE TAB_CEST (
  ID    INTEGER NOT NULL,
  NCM   VARCHAR(10) NOT NULL,
  CEST  VARCHAR(10) NOT NULL,
  CONSTRAINT PK_TAB_CEST PRIMARY KEY (ID)
);
CREATE INDEX IDX_TAB_CEST_NCM ON TAB_CEST (NCM);
CREATE GENERATOR GEN_TAB_CEST_ID;

-- The monthly late-payment rate in percent of each period.
CREATE TABLE JUROS (
  DATAI  DATE NOT NULL,
  DATAF  DATE NOT NULL,
  TAXA   NUMERIC(18,2),
  CONSTRAINT PK_JUROS PRIMARY KEY (DATAI, DATAF)
);

-- "Juros simples na Duplicata": 1 simple interest, 0 compound.
ALTER TABLE CONFIG ADD FIN_JUROSSIMPLES INTEGER DEFAULT 0;

SET TERM ^ ;

CREATE TRIGGER TAB_CEST_BI FOR TAB_CEST ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_TAB_CEST_ID, 1);
END^

SET TERM ; ^
