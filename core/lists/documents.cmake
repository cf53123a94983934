# The document tables completed (header, lines, services, batches, payments, instalments, orders and
# pre-sales they close, the communicator's queue, PIX charges), the receivables and movements the
# database derives from them and the numbering of the models. The routines that write a document
# live in sales/documents.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0016_document_tables.sql)
