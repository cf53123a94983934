-- The invoice's totals and services: the order of a service row and its share of the document's
-- services discount; the document's item limit (NF_ITENSLIMITEPARANOTA, 0 none), whether an exit
-- invoice takes a discount over its total (NF_PERMITEDESCONTOTOTAL), whether a service needs its
-- employee (G_OBRIGAMECANICO), and whether a pre-sale may be billed in part (DAV_FATURAPARCIAL).
ALTER TABLE NF_SERVICOS
  ADD IDORDEM INTEGER,
  ADD DESCONTO_RATEIO NUMERIC(18,3) DEFAULT 0;

ALTER TABLE CONFIG
  ADD NF_ITENSLIMITEPARANOTA INTEGER DEFAULT 0,
  ADD NF_PERMITEDESCONTOTOTAL INTEGER DEFAULT 0,
  ADD G_OBRIGAMECANICO INTEGER DEFAULT 0,
  ADD DAV_FATURAPARCIAL INTEGER DEFAULT 0;
