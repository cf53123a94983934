-- The invoice's validation: whether an exit sold on term needs the goods' requester
-- (NF_OBRIGASOLICITANTEAPRAZO) and whether altering a stored document needs its payment operations
-- to match the total again (NF_OBRIGAOPERACAOQUANDOALTERA).
ALTER TABLE CONFIG
  ADD NF_OBRIGASOLICITANTEAPRAZO INTEGER DEFAULT 0,
  ADD NF_OBRIGAOPERACAOQUANDOALTERA INTEGER DEFAULT 0;
