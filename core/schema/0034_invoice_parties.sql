-- The invoice's parties and products line: the company settings they read. Flags are 0 off, 1 on;
-- NFE_TIPOFRETECOM is the position of the freight kind taken when the document has a carrier
-- ("Por Conta do Emitente" first).

ALTER TABLE CONFIG
  ADD NFE_MOSTRARESTOQUEVENDA INTEGER DEFAULT 0,
  ADD NF_PERMITEMUDARNOME INTEGER DEFAULT 0,
  ADD NFE_OBRIGAOPERACAO INTEGER DEFAULT 0,
  ADD NFE_PEGAMODEFRETE INTEGER DEFAULT 0,
  ADD NFE_TIPOFRETECOM INTEGER DEFAULT 0,
  ADD NF_DOCUMENTOZERADO INTEGER DEFAULT 0;
