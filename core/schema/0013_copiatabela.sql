-- Table copies between the local base and the server base that switched the target's triggers off
-- and have not finished. The copy writes its row (with the triggers it switched off and its own
-- attachment) and switches them off in one commit; the rows, the triggers back on, the generator and
-- the removal of its row then go in a second one. A copy that dies in between leaves its row behind,
-- and the next start (or the next copy into that base) switches those triggers back on, once the
-- attachment that wrote it is gone.

CREATE TABLE COPIATABELA_PENDENTE (
  TABELA                VARCHAR(31) CHARACTER SET UTF8 NOT NULL,
  TRIGGERS              VARCHAR(8000) CHARACTER SET UTF8 NOT NULL,
  CONEXAO               BIGINT NOT NULL,
  INICIO                TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  CONSTRAINT PK_COPIATABELA_PENDENTE PRIMARY KEY (TABELA)
);
