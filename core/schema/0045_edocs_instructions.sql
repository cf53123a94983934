-- The document communicator's work on the instruction queue: each row's state (0 pending, 1 taken
-- by a communicator, 2 done), the tries made, when the next try may start (a row waiting for an
-- authority that did not answer), when it was taken and the last outcome text. Rows written before
-- this file read a null state, which counts as pending.

ALTER TABLE NFE_INSTRUCAO
  ADD ESTADO INTEGER DEFAULT 0,
  ADD TENTATIVAS INTEGER DEFAULT 0,
  ADD PROXIMATENTATIVA TIMESTAMP,
  ADD TOMADAEM TIMESTAMP,
  ADD RESPOSTA VARCHAR(255);

CREATE INDEX IX_NFE_INSTRUCAO_ESTADO ON NFE_INSTRUCAO (ESTADO, CODIGO);

-- Whether a failed NFC-e send turns the document into an offline contingency one (1) or leaves it
-- for a later send (0); and the user who cancelled a document.
ALTER TABLE CONFIG ADD NFCE_CONTINGENCIAAUTOMATICA INTEGER DEFAULT 0;
ALTER TABLE NF ADD IDUSERCANCELADO INTEGER;
