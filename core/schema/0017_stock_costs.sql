-- Costs and secondary stock per recorded document, package prices and the product views: the item
-- columns of other costs the cost pass shares out, the company settings it and the package price
-- read, the pre-sale record's number, kind and status that the product's document view lists, and
-- the product reservations with their items.

-- Item-level other costs and other tax costs, which enter an incoming item's unit cost.
ALTER TABLE NF_PRODUTOS
  ADD VALOROUTROSVALORES NUMERIC(18,3),
  ADD VALOROUTROSST NUMERIC(18,3);

-- NFE_AJUSTACUSTO 1: incoming documents replace the product's costs. PROD_OCUSTOSOBREVENDA 1: the
-- entry markup is not applied to the sale cost. G_USAPACOTE 1: package products are in use, their
-- price kept from their items; CAD_USAPRECOPRODPACOTE 1: from the items' own current prices rather
-- than the unit values stored in the package.
ALTER TABLE CONFIG
  ADD NFE_AJUSTACUSTO INTEGER DEFAULT 0,
  ADD PROD_OCUSTOSOBREVENDA INTEGER DEFAULT 0,
  ADD G_USAPACOTE INTEGER DEFAULT 0,
  ADD CAD_USAPRECOPRODPACOTE INTEGER DEFAULT 0;

-- The pre-sale record: its number, its kind ('O' quotation, 'P' order, 'V' pre-sale, 'S' service
-- order) and its status ('A' open, 'F' finished).
ALTER TABLE PAF_DAV
  ADD NUMERODAV INTEGER,
  ADD TIPODAV CHAR(1),
  ADD STATUS CHAR(1) DEFAULT 'A';

-- Product reservations: STATUS 'A' open, 'F' finished, 'C' cancelled.
CREATE TABLE RESERVA (
  ID INTEGER NOT NULL,
  IDPESSOA INTEGER,
  IDFUNCIONARIO INTEGER,
  IDEMPRESA INTEGER,
  IDNF INTEGER,
  NOMEPESSOA VARCHAR(60),
  DATAHORA TIMESTAMP,
  DATAI DATE,
  DATAF DATE,
  STATUS CHAR(1) DEFAULT 'A',
  CONSTRAINT PK_RESERVA PRIMARY KEY (ID)
);

CREATE TABLE RESERVA_ITENS (
  ID INTEGER NOT NULL,
  IDRESERVA INTEGER NOT NULL,
  IDPRODUTO INTEGER,
  QUANTIDADE NUMERIC(18,4),
  DESCRICAO VARCHAR(60),
  CONSTRAINT PK_RESERVA_ITENS PRIMARY KEY (ID)
);

CREATE INDEX IX_RESERVA_ITENS_IDRESERVA ON RESERVA_ITENS (IDRESERVA);
CREATE INDEX IX_RESERVA_ITENS_IDPRODUTO ON RESERVA_ITENS (IDPRODUTO);
CREATE INDEX IX_NF_PRODUTOS_CODIGOPRODUTO ON NF_PRODUTOS (CODIGOPRODUTO);
CREATE INDEX IX_PRODUTO_SIMILAR_P2 ON PRODUTO_SIMILAR (P2);

CREATE GENERATOR GEN_RESERVA_ID;
CREATE GENERATOR GEN_RESERVA_ITENS_ID;

SET TERM ^ ;

CREATE TRIGGER RESERVA_BI FOR RESERVA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_RESERVA_ID, 1);
END^

CREATE TRIGGER RESERVA_ITENS_BI FOR RESERVA_ITENS ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_RESERVA_ITENS_ID, 1);
END^

SET TERM ; ^
