-- What the electronic-document routines read and keep beyond the builder's tables: the company's
-- settings of the DANFE prints, of the e-mail of documents and of the machine's Internet settings;
-- the certificate password in its encrypted form; and the documents that suppliers issued to a
-- company, as the national distribution service delivers them, with the sequence numbers (NSU) each
-- company has already read.

ALTER TABLE CONFIG
  ADD NFE_MUDAIE INTEGER DEFAULT 0,
  ADD NFE_REVOGADOSERVIDOR INTEGER DEFAULT 0,
  ADD NFE_REVOGADOFORNECEDOR INTEGER DEFAULT 1,
  ADD NFE_TSL10 INTEGER DEFAULT 0,
  ADD NFE_TSL11 INTEGER DEFAULT 0,
  ADD NFE_TSL12 INTEGER DEFAULT 1,
  ADD NFE_VALORLIQUIDODANFE INTEGER DEFAULT 0,
  ADD NFE_IMPRIMEDIRETO INTEGER DEFAULT 0,
  ADD NFE_NUMCOPIAS INTEGER DEFAULT 1,
  ADD NFE_ESCOLHEIMPRESSORA INTEGER DEFAULT 1,
  ADD NFE_NOMEIMPRESSORA VARCHAR(30),
  ADD NFCE_IMPRIMEDIRETO INTEGER DEFAULT 0,
  ADD NFCE_NUMCOPIAS INTEGER DEFAULT 1,
  ADD NFCE_ESCOLHEIMPRESSORA INTEGER DEFAULT 1,
  ADD NFCE_NOMEIMPRESSORA VARCHAR(30),
  ADD NFE_ENVIAEMAIL INTEGER DEFAULT 0,
  ADD NFE_LISTAEMAIL VARCHAR(1000);

-- The certificate password is stored encrypted by the program, which takes more than the 14
-- characters of the password itself.
ALTER TABLE CONFIG_EMISSORELETRONICO ALTER CERTIFICADO_SENHA TYPE VARCHAR(255);

-- One row per answer of the distribution service that brought documents to a company: ULTIMONSU is
-- the last NSU of the answer (where the company's next download starts), MAXIMONSU the highest the
-- authority holds for it; both as the 15 digits the authority sends.
CREATE TABLE NSU (
  ID         INTEGER NOT NULL,
  IDEMPRESA  INTEGER NOT NULL,
  ULTIMONSU  VARCHAR(15),
  CSTAT      INTEGER,
  XMOTIVO    VARCHAR(255),
  DATAHORA   TIMESTAMP,
  MAXIMONSU  VARCHAR(15),
  CONSTRAINT PK_NSU PRIMARY KEY (ID)
);
CREATE INDEX IX_NSU_EMPRESA ON NSU (IDEMPRESA, ULTIMONSU);

-- One row per document received by a company (issuer, date, total, the authority's situation, the
-- NSU it came under) and its recipient's manifest state: STATUS 0 none, 101 or 102 when the
-- document was cancelled or voided, else the status of the last manifest event (135 and 136:
-- registered). IDNF is the invoice made from it (0 while it was not entered).
CREATE TABLE MANIFESTOS (
  ID               INTEGER NOT NULL,
  IDEMPRESA        INTEGER NOT NULL,
  CHAVE            VARCHAR(44) NOT NULL,
  CNPJ             VARCHAR(18),
  IE               VARCHAR(14),
  NOME             VARCHAR(255),
  DATAHORA         TIMESTAMP,
  TPNF             VARCHAR(3),
  VALOR            NUMERIC(18,2),
  PROTOCOLO        VARCHAR(60),
  CSITNFE          VARCHAR(3),
  NSU              BIGINT,
  ARQUIVO          VARCHAR(500),
  CAMINHO          VARCHAR(500),
  PROPRIA          INTEGER DEFAULT 0,
  STATUS           INTEGER DEFAULT 0,
  STATUSDESCRICAO  VARCHAR(255),
  IDNF             INTEGER DEFAULT 0,
  CONSTRAINT PK_MANIFESTOS PRIMARY KEY (ID),
  CONSTRAINT UQ_MANIFESTOS_CHAVE UNIQUE (IDEMPRESA, CHAVE)
);

CREATE GENERATOR GEN_NSU_ID;
CREATE GENERATOR GEN_MANIFESTOS_ID;

SET TERM ^ ;

CREATE TRIGGER NSU_BI FOR NSU ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_NSU_ID, 1);
END^

CREATE TRIGGER MANIFESTOS_BI FOR MANIFESTOS ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_MANIFESTOS_ID, 1);
END^

SET TERM ; ^
