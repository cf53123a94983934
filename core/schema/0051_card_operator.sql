-- The card operator of a payment operation: the person (PESSOAS.CODIGO, a card operator) who owns
-- the receivables of the documents paid through it.
ALTER TABLE OPERACOES
  ADD IDOPERADORA INTEGER;
