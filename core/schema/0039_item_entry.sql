-- The item entry of the invoice and the counters' price dialog: the company's rules for an item
-- (packaging multiples, repeated products, returns only by import, the consumer's CPF on the first
-- item), the screens opened after an item, and a discount typed as an amount in the price dialog of
-- the sales screen. Repeated products are allowed unless the company forbids them.
ALTER TABLE CONFIG
  ADD NF_APENASQUANTIDADEEMBALAGEM INTEGER DEFAULT 0,
  ADD G_LANCAREPETIDO INTEGER DEFAULT 1,
  ADD DEV_OBRIGAIMPORTARDE INTEGER DEFAULT 0,
  ADD DEV_OBRIGAIMPORTARDS INTEGER DEFAULT 0,
  ADD NF_ABREPRECOLANCAITEMENTRADA INTEGER DEFAULT 0,
  ADD NF_ABREPRDUTOSAPOSINSERIR INTEGER DEFAULT 0,
  ADD DOC_IDENTIFICACPFNOVAVENDA INTEGER DEFAULT 0,
  ADD PDV_DESCONTOVALOR INTEGER DEFAULT 0;
