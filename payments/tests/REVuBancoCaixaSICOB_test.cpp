// Caixa SICOB.
